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
// pieces that are joined.
std::size_t text_length(const char* text) noexcept {
  constexpr std::size_t scanned_inline = 16;
  for (std::size_t i = 0; i < scanned_inline; ++i) {
    if (text[i] == '\0') {
      return i;
    }
  }
  return scanned_inline + std::strlen(text + scanned_inline);
}

}  // namespace

string concat(std::initializer_list<const char*> texts) {
  // The lengths of the first texts are kept from measuring to copying;
  // concat(parts...) passes a handful. Any further ones are measured again.
  constexpr std::size_t remembered = 16;
  std::size_t lengths[remembered] = {};
  std::size_t total = 0;
  std::size_t i = 0;
  for (const char* text : texts) {
    const std::size_t n = std::strlen(internal::text_or_empty(text));
    if (i < remembered) {
      lengths[i] = n;
    }
    total = internal::saturating_sum(total, n);
    ++i;
  }
  // Throws std::length_error for a total past string::max_length.
  char* const buffer = internal::allocate(total);
  char* end = buffer;
  i = 0;
  for (const char* text : texts) {
    const char* const source = internal::text_or_empty(text);
    const std::size_t n = i < remembered ? lengths[i] : std::strlen(source);
    internal::copy_bytes(end, source, n);
    end += n;
    ++i;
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
  // The lengths of the first strings are kept from measuring to copying,
  // which is all of them in most joins; any further ones are measured
  // again. No length passes max_length, so 32 bits hold it.
  constexpr std::size_t remembered = 1024;
  std::uint32_t lengths[remembered];
  std::size_t total = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t n = text_length(first[i]());
    if (i < remembered) {
      lengths[i] = static_cast<std::uint32_t>(n);
    }
    total = internal::saturating_sum(total, n);
    if (i != 0) {
      total = internal::saturating_sum(total, between.size());
    }
  }
  // Throws std::length_error for a total past string::max_length.
  char* const buffer = internal::allocate(total);
  char* end = buffer;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) {
      internal::copy_bytes(end, between.data(), between.size());
      end += between.size();
    }
    const char* const text = first[i]();
    const std::size_t n = i < remembered ? lengths[i] : text_length(text);
    internal::copy_bytes(end, text, n);
    end += n;
  }
  return internal::buffer_access::adopt(buffer);
}

}  // namespace lexiweft
