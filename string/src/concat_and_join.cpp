// SPDX-License-Identifier: MIT
// concat of texts and join of an array of strings: each result measured
// first, then written once into a buffer allocated once. The templates for
// parts of every kind are in lexiweft/internal/assembly.hpp and call these
// where they can.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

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
  std::size_t total = !between.empty() && count - 1 > SIZE_MAX / between.size()
                          ? SIZE_MAX
                          : (count - 1) * between.size();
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
  // A one-byte separator, the usual kind, is stored rather than copied, as
  // row join_short/9 KiB shows against a call of copy_bytes() for each.
  if (between.size() == 1) {
    const char c = between[0];
    write_joined(buffer, first, count, lengths, [c](char* end) noexcept {
      *end = c;
      return end + 1;
    });
  } else {
    write_joined(buffer, first, count, lengths, [between](char* end) noexcept {
      internal::copy_bytes(end, between.data(), between.size());
      return end + between.size();
    });
  }
  return internal::buffer_access::adopt(buffer);
}

}  // namespace lexiweft
