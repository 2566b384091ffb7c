// Substrings and ASCII case conversion.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

namespace {

constexpr char case_distance = 'a' - 'A';

}  // namespace

string string::mid(int pos, int n) const {
  if (n <= 0) {
    return {};
  }
  // The interval [pos, pos + n) is clipped to [0, len()] in 64-bit
  // arithmetic, so no position or count can overflow.
  const auto length = static_cast<std::int64_t>(std::strlen(buffer_));
  const std::int64_t first = std::max<std::int64_t>(pos, 0);
  const std::int64_t last = std::min<std::int64_t>(std::int64_t{pos} + n, length);
  if (first >= last) {
    return {};
  }
  return buffer_access::copy_of(buffer_ + first, static_cast<std::size_t>(last - first));
}

string string::left(int n) const { return mid(0, n); }

string string::right(int n) const {
  if (n <= 0) {
    return {};
  }
  const std::size_t length = std::strlen(buffer_);
  const std::size_t count = std::min(length, static_cast<std::size_t>(n));
  return buffer_access::copy_of(buffer_ + (length - count), count);
}

string& string::toupper() noexcept {
  for (char* p = buffer_; *p != '\0'; ++p) {
    if (*p >= 'a' && *p <= 'z') {
      *p = static_cast<char>(*p - case_distance);
    }
  }
  return *this;
}

string& string::tolower() noexcept {
  for (char* p = buffer_; *p != '\0'; ++p) {
    if (*p >= 'A' && *p <= 'Z') {
      *p = static_cast<char>(*p + case_distance);
    }
  }
  return *this;
}

string left(const string& s, int n) { return s.left(n); }

string mid(const string& s, int pos, int n) { return s.mid(pos, n); }

string right(const string& s, int n) { return s.right(n); }

string toupper(const string& s) {
  string copy(s);
  copy.toupper();
  return copy;
}

string tolower(const string& s) {
  string copy(s);
  copy.tolower();
  return copy;
}

}  // namespace lexiweft
