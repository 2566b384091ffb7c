// SPDX-License-Identifier: MIT
// Trimming and laying text out in a field.

#include <cstring>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

using internal::buffer_access;

namespace {

// The six blanks, tested without the locale: under some locales isspace()
// would also call bytes above 0x7F blanks.
bool is_blank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A new string of `before` spaces, `length` bytes of `text` and `after`
// spaces.
string padded(const char* text, std::size_t length, std::size_t before, std::size_t after) {
  char* buffer =
      internal::allocate(internal::checked_sum(internal::checked_sum(before, length), after));
  std::memset(buffer, ' ', before);
  internal::copy_bytes(buffer + before, text, length);
  std::memset(buffer + before + length, ' ', after);
  return buffer_access::adopt(buffer);
}

}  // namespace

string string::justify(int type, int width, int clip) const {
  const char* first = (*this)();
  while (is_blank(*first)) {
    ++first;
  }
  const char* last = first + std::strlen(first);  // one past the trimmed text
  while (last > first && is_blank(last[-1])) {
    --last;
  }
  const auto trimmed = static_cast<std::size_t>(last - first);
  const std::size_t field = width > 0 ? static_cast<std::size_t>(width) : 0;
  const bool named_type = type == LEFT_JUSTIFY || type == CENTER_JUSTIFY || type == RIGHT_JUSTIFY;

  if (!named_type || (trimmed >= field && clip == 0) || trimmed == field) {
    return buffer_access::copy_of(first, trimmed);
  }
  if (trimmed > field) {
    const std::size_t surplus = trimmed - field;
    const std::size_t skip = type == LEFT_JUSTIFY     ? 0
                             : type == CENTER_JUSTIFY ? surplus / 2
                                                      : surplus;
    return buffer_access::copy_of(first + skip, field);
  }
  const std::size_t room = field - trimmed;
  const std::size_t before = type == LEFT_JUSTIFY ? 0 : type == CENTER_JUSTIFY ? room / 2 : room;
  return padded(first, trimmed, before, room - before);
}

string justify(const string& s, int type, int width, int clip) {
  return s.justify(type, width, clip);
}

}  // namespace lexiweft
