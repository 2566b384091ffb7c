// SPDX-License-Identifier: MIT
// Internal: how the library's sources allocate, fill and install buffers.
//
// Every operation that makes contents sizes them first with the checked
// arithmetic below, allocates one exact buffer with `allocate`, fills it, and
// only then hands it to a string with `adopt` or `replace`. Nothing before
// the hand-over changes a string, which is what gives each operation the
// strong exception guarantee.

#ifndef LEXIWEFT_SRC_BUFFER_HPP
#define LEXIWEFT_SRC_BUFFER_HPP

#include <cstddef>
#include <cstring>

#include "lexiweft/string.hpp"

namespace lexiweft {

// Throws std::length_error unless `length` fits in a string.
void check_length(std::size_t length);

// a + b, or std::length_error if that does not fit in a string.
std::size_t checked_sum(std::size_t a, std::size_t b);

// length * count, or std::length_error if that does not fit in a string.
std::size_t checked_product(std::size_t length, std::size_t count);

// A new buffer of length + 1 bytes with the NUL already at `length`.
// Throws std::length_error if `length` does not fit, std::bad_alloc if the
// heap is exhausted.
char* allocate(std::size_t length);

// The length of a text, 0 for a null pointer.
inline std::size_t text_length(const char* text) noexcept {
  return text == nullptr ? 0 : std::strlen(text);
}

// Fills buffer[0, total) with copies of its first `length` bytes, which must
// already be in place, doubling the filled part each round so that the work
// is linear in `total`.
void fill_by_repetition(char* buffer, std::size_t length, std::size_t total) noexcept;

// A new buffer holding `copies` copies of the `length` bytes at `source`,
// which may lie in a buffer that the caller is about to replace.
char* repeated(const char* source, std::size_t length, std::size_t copies);

struct buffer_access {
  // A string that owns `buffer`, a NUL-terminated block from `allocate`.
  static string adopt(char* buffer) noexcept { return {string::adopt_tag{}, buffer}; }

  // Installs `buffer` in `s` and releases the old buffer.
  static void replace(string& s, char* buffer) noexcept;

  // A new string holding a copy of `bytes[0, length)`.
  static string copy_of(const char* bytes, std::size_t length);
};

}  // namespace lexiweft

#endif  // LEXIWEFT_SRC_BUFFER_HPP
