// SPDX-License-Identifier: MIT
// The comparison operators.
//
// std::strcmp orders bytes as unsigned char, which is the order promised
// here, and reads a text in place, so comparing with a literal allocates
// nothing.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

namespace {

// Only the sign of the result carries meaning, since std::strcmp promises no particular magnitude;
// the operators below therefore test it against 0. A null pointer on either side compares equal to
// "" and sorts before any non-empty text.
int compare(const char* lhs, const char* rhs) noexcept {
  return std::strcmp(internal::text_or_empty(lhs), internal::text_or_empty(rhs));
}

// Every byte of the view counts, a NUL too; std::memcmp orders them as
// unsigned char, as std::strcmp does.
int compare(std::string_view lhs, std::string_view rhs) noexcept {
  const std::size_t common = std::min(lhs.size(), rhs.size());
  // An empty view may have a null data(), which std::memcmp must not be given even for zero bytes,
  // so an empty common part counts as a tie without the call.
  const int order = common == 0 ? 0 : std::memcmp(lhs.data(), rhs.data(), common);
  if (order != 0) {
    return order;
  }
  // The common part is equal, so the shorter view sorts first: for "ab" and "abc", common is 2,
  // order is 0, and 2 < 3 gives -1. The sizes are compared rather than subtracted because an
  // unsigned difference would wrap.
  return lhs.size() < rhs.size() ? -1 : (lhs.size() > rhs.size() ? 1 : 0);
}

}  // namespace

// The six operators of this group all test the sign of the same compare(), so they cannot disagree
// with each other; the bool converts to 1 or 0.
int operator==(const string& lhs, const char* rhs) noexcept { return compare(lhs(), rhs) == 0; }
int operator==(const char* lhs, const string& rhs) noexcept { return compare(lhs, rhs()) == 0; }
int operator==(const string& lhs, const string& rhs) noexcept { return compare(lhs(), rhs()) == 0; }

int operator!=(const string& lhs, const char* rhs) noexcept { return compare(lhs(), rhs) != 0; }
int operator!=(const char* lhs, const string& rhs) noexcept { return compare(lhs, rhs()) != 0; }
int operator!=(const string& lhs, const string& rhs) noexcept { return compare(lhs(), rhs()) != 0; }

int operator<(const string& lhs, const char* rhs) noexcept { return compare(lhs(), rhs) < 0; }
// The operands keep their order when the text is on the left, so the test is not mirrored.
int operator<(const char* lhs, const string& rhs) noexcept { return compare(lhs, rhs()) < 0; }
int operator<(const string& lhs, const string& rhs) noexcept { return compare(lhs(), rhs()) < 0; }

int operator>(const string& lhs, const char* rhs) noexcept { return compare(lhs(), rhs) > 0; }
int operator>(const char* lhs, const string& rhs) noexcept { return compare(lhs, rhs()) > 0; }
int operator>(const string& lhs, const string& rhs) noexcept { return compare(lhs(), rhs()) > 0; }

int operator<=(const string& lhs, const char* rhs) noexcept { return compare(lhs(), rhs) <= 0; }
int operator<=(const char* lhs, const string& rhs) noexcept { return compare(lhs, rhs()) <= 0; }
int operator<=(const string& lhs, const string& rhs) noexcept { return compare(lhs(), rhs()) <= 0; }

int operator>=(const string& lhs, const char* rhs) noexcept { return compare(lhs(), rhs) >= 0; }
int operator>=(const char* lhs, const string& rhs) noexcept { return compare(lhs, rhs()) >= 0; }
int operator>=(const string& lhs, const string& rhs) noexcept { return compare(lhs(), rhs()) >= 0; }

// These overloads go by size rather than by a terminator: a left side viewed as "ab" differs from
// a three-byte view of 'a', 'b', NUL, while the same bytes passed as const char* would end at the
// NUL and compare equal.
int operator==(const string& lhs, std::string_view rhs) noexcept {
  return compare(lhs.view(), rhs) == 0;
}
int operator==(std::string_view lhs, const string& rhs) noexcept {
  return compare(lhs, rhs.view()) == 0;
}
int operator!=(const string& lhs, std::string_view rhs) noexcept {
  return compare(lhs.view(), rhs) != 0;
}
int operator!=(std::string_view lhs, const string& rhs) noexcept {
  return compare(lhs, rhs.view()) != 0;
}
// With a default-constructed view on the right this is 0, as nothing sorts before an empty view.
int operator<(const string& lhs, std::string_view rhs) noexcept {
  return compare(lhs.view(), rhs) < 0;
}
int operator<(std::string_view lhs, const string& rhs) noexcept {
  return compare(lhs, rhs.view()) < 0;
}
int operator>(const string& lhs, std::string_view rhs) noexcept {
  return compare(lhs.view(), rhs) > 0;
}
int operator>(std::string_view lhs, const string& rhs) noexcept {
  return compare(lhs, rhs.view()) > 0;
}
int operator<=(const string& lhs, std::string_view rhs) noexcept {
  return compare(lhs.view(), rhs) <= 0;
}
int operator<=(std::string_view lhs, const string& rhs) noexcept {
  return compare(lhs, rhs.view()) <= 0;
}
int operator>=(const string& lhs, std::string_view rhs) noexcept {
  return compare(lhs.view(), rhs) >= 0;
}
int operator>=(std::string_view lhs, const string& rhs) noexcept {
  return compare(lhs, rhs.view()) >= 0;
}

}  // namespace lexiweft
