// SPDX-License-Identifier: MIT
// The operators `+` and `+=`, which put two operands one after the other,
// and `*` and `*=`, which repeat one.
//
// Each result is sized once and written once: adding two operands or
// repeating one costs a single allocation and time linear in the result.

#include <cstring>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

using internal::buffer_access;

namespace {

// A new buffer holding `first` followed by `second`, either of which may be
// null (read as "") or point into a buffer that the caller is about to
// replace; both are read before that.
char* appended(const char* first, const char* second) {
  const char* left = internal::text_or_empty(first);
  const char* right = internal::text_or_empty(second);
  const std::size_t left_length = std::strlen(left);
  const std::size_t right_length = std::strlen(right);
  char* buffer = internal::allocate(internal::checked_sum(left_length, right_length));
  internal::copy_bytes(buffer, left, left_length);
  internal::copy_bytes(buffer + left_length, right, right_length);
  return buffer;
}

// A new buffer holding `count` copies of the contents of `s`, or one copy
// when the count is 1 or less.
char* times(const string& s, int count) {
  return internal::repeated(s(), std::strlen(s()), count > 1 ? static_cast<std::size_t>(count) : 1);
}

}  // namespace

string& string::operator+=(char c) {
  if (c == '\0') {
    // The NUL would end the contents where they end already: they stay as
    // they are, in a new buffer like every append's, and need not grow.
    return *this = (*this)();
  }
  const char* contents = (*this)();
  const std::size_t length = std::strlen(contents);
  char* buffer = internal::allocate(internal::checked_sum(length, 1));
  internal::copy_bytes(buffer, contents, length);
  buffer[length] = c;
  buffer_access::replace(*this, buffer);
  return *this;
}

string& string::operator+=(const char* text) {
  buffer_access::replace(*this, appended((*this)(), text));
  return *this;
}

string& string::operator+=(const string& other) { return *this += other(); }

string& string::operator*=(int n) {
  buffer_access::replace(*this, times(*this, n));
  return *this;
}

string operator+(const string& lhs, const char* rhs) {
  return buffer_access::adopt(appended(lhs(), rhs));
}

string operator+(const char* lhs, const string& rhs) {
  return buffer_access::adopt(appended(lhs, rhs()));
}

string operator+(const string& lhs, const string& rhs) { return lhs + rhs(); }

string operator*(const string& s, int n) { return buffer_access::adopt(times(s, n)); }

}  // namespace lexiweft
