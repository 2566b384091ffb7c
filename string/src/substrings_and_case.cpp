// SPDX-License-Identifier: MIT
// Substrings and ASCII case conversion.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

using internal::buffer_access;

namespace {

constexpr char case_distance = 'a' - 'A';

char upper(char c) noexcept {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - case_distance) : c;
}

char lower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + case_distance) : c;
}

// The conversions run over a measured length and store every byte back,
// converted or not: a counted loop without branches is one that compilers
// turn into vector code, which a loop stopping at the NUL is not.
template <class Convert>
void convert_in_place(char* bytes, std::size_t length, Convert convert) noexcept {
  for (std::size_t i = 0; i < length; ++i) {
    bytes[i] = convert(bytes[i]);
  }
}

// A new buffer holding the contents of `source`, converted.
template <class Convert>
char* converted_copy(const char* source, Convert convert) {
  const std::size_t length = std::strlen(source);
  char* buffer = internal::allocate(length);
  for (std::size_t i = 0; i < length; ++i) {
    buffer[i] = convert(source[i]);
  }
  return buffer;
}

}  // namespace

string string::mid(int pos, int n) const {
  if (n <= 0) {
    return {};
  }
  // The interval [pos, pos + n) is clipped to [0, len()] in 64-bit
  // arithmetic, so no position or count can overflow. The contents are
  // measured no further than the interval's end: a short piece of a long
  // string costs the piece, not the string.
  const std::int64_t end = std::int64_t{pos} + n;
  if (end <= 0) {
    return {};
  }
  const char* contents = (*this)();
  const void* nul = std::memchr(contents, '\0', static_cast<std::size_t>(end));
  const std::int64_t length = nul != nullptr ? static_cast<const char*>(nul) - contents : end;
  const std::int64_t first = std::max<std::int64_t>(pos, 0);
  const std::int64_t last = std::min<std::int64_t>(end, length);
  if (first >= last) {
    return {};
  }
  return buffer_access::copy_of(contents + first, static_cast<std::size_t>(last - first));
}

string string::left(int n) const { return mid(0, n); }

string string::right(int n) const {
  if (n <= 0) {
    return {};
  }
  const char* contents = (*this)();
  const std::size_t length = std::strlen(contents);
  const std::size_t count = std::min(length, static_cast<std::size_t>(n));
  return buffer_access::copy_of(contents + (length - count), count);
}

// A string without a buffer has no bytes to convert.
string& string::toupper() noexcept {
  if (buffer_ != nullptr) {
    convert_in_place(buffer_, std::strlen(buffer_), upper);
  }
  return *this;
}

string& string::tolower() noexcept {
  if (buffer_ != nullptr) {
    convert_in_place(buffer_, std::strlen(buffer_), lower);
  }
  return *this;
}

string left(const string& s, int n) { return s.left(n); }

string mid(const string& s, int pos, int n) { return s.mid(pos, n); }

string right(const string& s, int n) { return s.right(n); }

string toupper(const string& s) { return buffer_access::adopt(converted_copy(s(), upper)); }

string tolower(const string& s) { return buffer_access::adopt(converted_copy(s(), lower)); }

}  // namespace lexiweft
