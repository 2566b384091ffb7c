// SPDX-License-Identifier: MIT
// The eighteen comparison operators.
//
// std::strcmp orders bytes as unsigned char, which is the order promised
// here, and reads a text in place, so comparing with a literal allocates
// nothing.

#include <cstring>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

namespace {

int compare(const char* lhs, const char* rhs) noexcept {
  return std::strcmp(internal::text_or_empty(lhs), internal::text_or_empty(rhs));
}

}  // namespace

int operator==(const string& lhs, const char* rhs) noexcept { return compare(lhs(), rhs) == 0; }
int operator==(const char* lhs, const string& rhs) noexcept { return compare(lhs, rhs()) == 0; }
int operator==(const string& lhs, const string& rhs) noexcept { return compare(lhs(), rhs()) == 0; }

int operator!=(const string& lhs, const char* rhs) noexcept { return compare(lhs(), rhs) != 0; }
int operator!=(const char* lhs, const string& rhs) noexcept { return compare(lhs, rhs()) != 0; }
int operator!=(const string& lhs, const string& rhs) noexcept { return compare(lhs(), rhs()) != 0; }

int operator<(const string& lhs, const char* rhs) noexcept { return compare(lhs(), rhs) < 0; }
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

}  // namespace lexiweft
