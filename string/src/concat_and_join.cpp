// SPDX-License-Identifier: MIT
// concat of texts and join of an array of strings: each result measured
// first, then written once into a buffer allocated once. The templates for
// parts of every kind are in lexiweft/internal/assembly.hpp and call these
// where they can.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

namespace {

// The length of a text, found without a call when it is as short as most
// pieces that are joined: rows join_short/9 KiB (1,000 pieces of 8 bytes)
// and join_pieces/4 KiB show it against a strlen per piece.
std::size_t text_length(const char* text) noexcept {
  constexpr std::size_t scanned_inline = 16;
  for (std::size_t i = 0; i < scanned_inline; ++i) {
    if (text[i] == '\0') {
      return i;
    }
  }
  return scanned_inline + std::strlen(text + scanned_inline);
}

// How many lengths join keeps from measuring to copying, which is all of
// them in most joins; any further ones are measured again. Row
// join_short/9 KiB shows it against measuring every string twice.
constexpr std::size_t remembered_lengths = 1024;

// Writes the `count` strings of `pieces` from `end` on, each after the
// first behind a separator that `write_separator(end)` writes and returns
// the end of. The first strings' lengths are `lengths`; the others are
// measured again.
template <class WriteSeparator>
void write_joined(char* end, const string* pieces, std::size_t count, const std::uint32_t* lengths,
                  WriteSeparator write_separator) noexcept {
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) {
      end = write_separator(end);
    }
    const char* const text = pieces[i]();
    const std::size_t n = i < remembered_lengths ? lengths[i] : text_length(text);
    internal::copy_bytes(end, text, n);
    end += n;
  }
}

// Calls `write(write_separator)` with a writer of `between` of the fixed
// size it has, where it is as short as most separators, so that each is a
// store or two rather than a copy of a size known only at run time. Row
// join_short_comma shows it against join_short.
template <class Write>
void with_separator_writer(std::string_view between, Write write) {
  const auto fixed = [between, &write](auto size) {
    constexpr std::size_t n = decltype(size)::value;
    char bytes[n];
    std::memcpy(bytes, between.data(), n);
    write([bytes](char* end) noexcept {
      std::memcpy(end, bytes, n);
      return end + n;
    });
  };
  switch (between.size()) {
    case 1:
      return fixed(std::integral_constant<std::size_t, 1>{});
    case 2:
      return fixed(std::integral_constant<std::size_t, 2>{});
    case 3:
      return fixed(std::integral_constant<std::size_t, 3>{});
    case 4:
      return fixed(std::integral_constant<std::size_t, 4>{});
    default:
      write([between](char* end) noexcept {
        internal::copy_bytes(end, between.data(), between.size());
        return end + between.size();
      });
  }
}

// Whether a word has a byte that is 0. Subtracting 1 from each byte sets
// the top bit of a 0 and of a byte above 0x80, which `~word` leaves out;
// a borrow that runs on from a 0 only adds to a result already not 0.
constexpr bool has_zero_byte(std::uint64_t word) noexcept {
  constexpr std::uint64_t ones = 0x0101010101010101U;
  constexpr std::uint64_t tops = 0x8080808080808080U;
  return ((word - ones) & ~word & tops) != 0;
}

// The length of a view up to its first NUL, found without a call when it
// is as short as most pieces that are joined: from 8 to 16 bytes, its
// first and last 8 bytes, read as two words, settle whether it has one.
std::size_t nul_free_length(std::string_view bytes) noexcept {
  const char* const data = bytes.data();
  const std::size_t n = bytes.size();
  if (n >= 8 && n <= 16) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, data, 8);
    std::memcpy(&tail, data + n - 8, 8);
    if (!has_zero_byte(head) && !has_zero_byte(tail)) {
      return n;
    }
  }
  // An empty view's data may be null, which memchr may not see.
  if (n == 0) {
    return 0;
  }
  const void* const nul = std::memchr(data, '\0', n);
  return nul == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(nul) - data);
}

// How many views join takes from its caller at a time.
constexpr std::size_t view_batch = 128;

// The second pass of join over views: the `count` views that `elements`
// gives again, behind separators as write_joined() writes them, into
// `buffer`, which holds `total` bytes. No more than the first pass counted
// are written, each no longer than it was, so that elements that change
// between the passes cannot overrun; any room they leave is given bytes
// that are not NUL, so that the string keeps its length.
template <class WriteSeparator>
void write_joined_views(char* buffer, std::size_t total, const internal::view_source& elements,
                        std::size_t count, const std::uint32_t* lengths, std::size_t separator_size,
                        WriteSeparator write_separator) {
  std::string_view views[view_batch];
  char* end = buffer;
  const char* const limit = buffer + total;
  std::size_t written = 0;
  for (std::size_t got = 0;
       written < count && (got = elements.next(elements.elements, views, view_batch)) != 0;) {
    for (std::size_t k = 0; k < got && written < count; ++k, ++written) {
      if (written != 0) {
        if (static_cast<std::size_t>(limit - end) < separator_size) {
          break;
        }
        end = write_separator(end);
      }
      const std::size_t measured =
          written < remembered_lengths ? lengths[written] : nul_free_length(views[k]);
      const std::size_t n =
          std::min(measured, std::min(views[k].size(), static_cast<std::size_t>(limit - end)));
      internal::copy_bytes(end, views[k].data(), n);
      end += n;
    }
  }
  std::memset(end, ' ', static_cast<std::size_t>(limit - end));
}

// (count - 1) * size, or SIZE_MAX where that would wrap.
std::size_t separators_length(std::size_t count, std::size_t size) noexcept {
  return size != 0 && count - 1 > SIZE_MAX / size ? SIZE_MAX : (count - 1) * size;
}

}  // namespace

string concat(std::initializer_list<const char*> texts) {
  std::size_t total = 0;
  for (const char* text : texts) {
    total = internal::saturating_sum(total, std::strlen(internal::text_or_empty(text)));
  }
  // Throws std::length_error for a total past string::max_length.
  char* const buffer = internal::allocate(total);
  char* end = buffer;
  for (const char* text : texts) {
    const char* const source = internal::text_or_empty(text);
    const std::size_t n = std::strlen(source);
    internal::copy_bytes(end, source, n);
    end += n;
  }
  return internal::buffer_access::adopt(buffer);
}

string internal::concat_views(const std::string_view* parts, std::size_t count) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < count; ++i) {
    total = internal::saturating_sum(total, parts[i].size());
  }
  // Throws std::length_error for a total past string::max_length.
  char* const buffer = internal::allocate(total);
  char* end = buffer;
  for (std::size_t i = 0; i < count; ++i) {
    internal::copy_bytes(end, parts[i].data(), parts[i].size());
    end += parts[i].size();
  }
  return internal::buffer_access::adopt(buffer);
}

string join(const string* first, const string* last, std::string_view separator) {
  const std::size_t count =
      first == nullptr || last <= first ? 0 : static_cast<std::size_t>(last - first);
  if (count == 0) {
    return {};
  }
  const std::string_view between = internal::up_to_nul(separator);
  std::size_t total = separators_length(count, between.size());
  // No length passes max_length, so 32 bits hold it.
  std::uint32_t lengths[remembered_lengths];
  const std::size_t kept = count < remembered_lengths ? count : remembered_lengths;
  for (std::size_t i = 0; i < kept; ++i) {
    const std::size_t n = text_length(first[i]());
    lengths[i] = static_cast<std::uint32_t>(n);
    total = internal::saturating_sum(total, n);
  }
  for (std::size_t i = kept; i < count; ++i) {
    total = internal::saturating_sum(total, text_length(first[i]()));
  }
  // Throws std::length_error for a total past string::max_length.
  char* const buffer = internal::allocate(total);
  with_separator_writer(between, [&](auto write_separator) {
    write_joined(buffer, first, count, lengths, write_separator);
  });
  return internal::buffer_access::adopt(buffer);
}

string internal::join_views(const view_source& elements, std::string_view separator) {
  std::string_view views[view_batch];
  // No length passes max_length, so 32 bits hold it.
  std::uint32_t lengths[remembered_lengths];
  std::size_t count = 0;
  std::size_t total = 0;
  for (std::size_t got = 0; (got = elements.next(elements.elements, views, view_batch)) != 0;) {
    for (std::size_t k = 0; k < got; ++k, ++count) {
      const std::size_t n = nul_free_length(views[k]);
      if (count < remembered_lengths) {
        lengths[count] = static_cast<std::uint32_t>(n);
      }
      total = internal::saturating_sum(total, n);
    }
  }
  if (count == 0) {
    return {};
  }
  total = internal::saturating_sum(total, separators_length(count, separator.size()));
  // Throws std::length_error for a total past string::max_length; the
  // buffer goes if the elements' iterators throw on the second pass.
  std::unique_ptr<char[]> buffer(internal::allocate(total));
  elements.rewind(elements.elements);
  with_separator_writer(separator, [&](auto write_separator) {
    write_joined_views(buffer.get(), total, elements, count, lengths, separator.size(),
                       write_separator);
  });
  return internal::buffer_access::adopt(buffer.release());
}

}  // namespace lexiweft
