// SPDX-License-Identifier: MIT
// Internal: how the library's sources size, allocate, fill and install
// buffers.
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

// Whether the library is built with exceptions: asked here alone, so that
// the rest of the library calls the helpers below and never asks itself.
#if defined(__cpp_exceptions) || defined(__EXCEPTIONS) || defined(_CPPUNWIND)
#define LEXIWEFT_WITH_EXCEPTIONS 1
#else
#define LEXIWEFT_WITH_EXCEPTIONS 0
#endif

namespace lexiweft::internal {

// A result longer than string::max_length: throws std::length_error, or,
// built without exceptions (-fno-exceptions), writes one line naming the
// failure to standard error and aborts.
[[noreturn]] void fail_too_long();

// `size` bytes from ::operator new[], for the arrays of strings and, through
// new_chars(), the buffers. An exhausted heap throws std::bad_alloc, or,
// built without exceptions, ends the program as fail_too_long() does.
void* new_block(std::size_t size);

// `size` bytes from new[], to be released with delete[]. Inline where the
// library has exceptions, which is all the allocation there is to it.
inline char* new_chars(std::size_t size) {
#if LEXIWEFT_WITH_EXCEPTIONS
  return new char[size];
#else
  return static_cast<char*>(new_block(size));
#endif
}

// Fails with fail_too_long() unless `length` fits in a string. Inline, with
// the failure out of line, since every construction asks.
inline void check_length(std::size_t length) {
  if (length > static_cast<std::size_t>(string::max_length)) {
    fail_too_long();
  }
}

// a + b, or std::length_error if that does not fit in a string.
std::size_t checked_sum(std::size_t a, std::size_t b);

// length * count, or std::length_error if that does not fit in a string.
std::size_t checked_product(std::size_t length, std::size_t count);

// A new buffer for contents of `length` bytes, with the NUL already at
// `length`. Throws std::length_error if `length` does not fit,
// std::bad_alloc if the heap is exhausted.
inline char* allocate(std::size_t length) {
  check_length(length);
  char* buffer = new_chars(length + 1);
  buffer[length] = '\0';
  return buffer;
}

// A null text read as the empty text, for the library's sources that take
// a text; the headers read it so too, where a text becomes a part
// (internal::part_bytes).
inline const char* text_or_empty(const char* text) noexcept { return text != nullptr ? text : ""; }

// Copies of more than 32 bytes, out of line: what copy_bytes() calls.
void copy_long_bytes(char* destination, const char* source, std::size_t n) noexcept;

// Copies n bytes, from 1 to twice `block`, as two copies of `block` bytes
// that overlap in the middle; a copy of a fixed size is a load and a store.
template <std::size_t block>
void copy_from_both_ends(char* destination, const char* source, std::size_t n) noexcept {
  std::memcpy(destination, source, block);
  std::memcpy(destination + n - block, source + n - block, block);
}

// Copies n bytes between buffers that do not overlap. Every copy of
// contents goes through here, so that how copies are made is decided in
// one place. Up to 32 bytes, the size of most pieces that split, gsub,
// join and concat copy, it takes a few loads and stores inline rather than
// a call; longer copies go to copy_long_bytes(). The short path uses
// copies of fixed sizes only: a memcpy of a size known only here, inlined,
// becomes a `rep movsq`, slower than the call.
inline void copy_bytes(char* destination, const char* source, std::size_t n) noexcept {
  if (n > 32) {
    copy_long_bytes(destination, source, n);
  } else if (n >= 16) {
    copy_from_both_ends<16>(destination, source, n);
  } else if (n >= 8) {
    copy_from_both_ends<8>(destination, source, n);
  } else if (n >= 4) {
    copy_from_both_ends<4>(destination, source, n);
  } else if (n >= 2) {
    copy_from_both_ends<2>(destination, source, n);
  } else if (n == 1) {
    *destination = *source;
  }
}

// Writes `copies` copies of source[0, length) to `destination`, which must
// not overlap the source, in time linear in the result.
void write_repeated(char* destination, const char* source, std::size_t length,
                    std::size_t copies) noexcept;

// A new buffer holding `copies` copies of the `length` bytes at `source`,
// which may lie in a buffer that the caller is about to replace.
char* repeated(const char* source, std::size_t length, std::size_t copies);

// A new buffer holding a copy of bytes[0, length).
char* copied(const char* bytes, std::size_t length);

// A new array of `count` strings, made by new[] as the caller's delete[]
// expects, whose elements own no buffer yet: each reads as "" until
// `replace` gives it one. For `split`, so that no element first gets an
// empty buffer that its piece then replaces. (In core.cpp, beside the
// default constructor that it steers.)
string* new_array_without_buffers(std::size_t count);

struct buffer_access {
  // A string that owns `buffer`, a NUL-terminated block from `allocate`.
  static string adopt(char* buffer) noexcept { return {adopt_tag{}, buffer}; }

  // Installs `buffer` in `s` and releases the old buffer, if any.
  static void replace(string& s, char* buffer) noexcept;

  // A new string holding a copy of bytes[0, length).
  static string copy_of(const char* bytes, std::size_t length) {
    return adopt(copied(bytes, length));
  }
};

}  // namespace lexiweft::internal

#endif  // LEXIWEFT_SRC_BUFFER_HPP
