// SPDX-License-Identifier: MIT
// Appending, joining and repetition.
//
// Each result is sized once and written once: joining two operands or
// repeating one costs a single allocation and time linear in the result.

#include <cstring>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

namespace {

// A new buffer holding `first` followed by `second`. Either may point into a
// buffer that the caller is about to replace; both are read before that.
char* joined(const char* first, std::size_t first_length, const char* second,
             std::size_t second_length) {
  char* buffer = allocate(checked_sum(first_length, second_length));
  std::memcpy(buffer, first, first_length);
  std::memcpy(buffer + first_length, second, second_length);
  return buffer;
}

// A new buffer holding `count` copies of the contents of `s`, or one copy
// when the count is 1 or less.
char* times(const string& s, int count) {
  return repeated(s(), std::strlen(s()), count > 1 ? static_cast<std::size_t>(count) : 1);
}

}  // namespace

string& string::operator+=(char c) {
  const std::size_t length = std::strlen(buffer_);
  char* buffer = allocate(checked_sum(length, 1));
  std::memcpy(buffer, buffer_, length);
  buffer[length] = c;
  buffer_access::replace(*this, buffer);
  return *this;
}

string& string::operator+=(const char* text) {
  const char* tail = text == nullptr ? "" : text;
  buffer_access::replace(*this, joined(buffer_, std::strlen(buffer_), tail, std::strlen(tail)));
  return *this;
}

string& string::operator+=(const string& other) { return *this += other.buffer_; }

string& string::operator*=(int n) {
  buffer_access::replace(*this, times(*this, n));
  return *this;
}

string operator+(const string& lhs, const char* rhs) {
  const char* right = rhs == nullptr ? "" : rhs;
  return buffer_access::adopt(joined(lhs(), std::strlen(lhs()), right, std::strlen(right)));
}

string operator+(const char* lhs, const string& rhs) {
  const char* left = lhs == nullptr ? "" : lhs;
  return buffer_access::adopt(joined(left, std::strlen(left), rhs(), std::strlen(rhs())));
}

string operator+(const string& lhs, const string& rhs) { return lhs + rhs(); }

string operator*(const string& s, int n) { return buffer_access::adopt(times(s, n)); }

}  // namespace lexiweft
