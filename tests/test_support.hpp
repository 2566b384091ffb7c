// SPDX-License-Identifier: MIT
// Small helpers that the library's unit tests share.

#ifndef LEXIWEFT_TESTS_TEST_SUPPORT_HPP
#define LEXIWEFT_TESTS_TEST_SUPPORT_HPP

#include <cstddef>
#include <cstdint>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "lexiweft/string.hpp"

namespace lexiweft_test {

// A buffer's address as a number, so that it can still be compared once the
// buffer has been released.
inline std::uintptr_t address_of(const lexiweft::string& s) {
  return reinterpret_cast<std::uintptr_t>(s());
}

// The contents as a std::string, for readable failure messages with any byte.
inline std::string contents(const lexiweft::string& s) {
  return {s(), static_cast<std::size_t>(s.len())};
}

// The locales a program may run under that this machine has installed,
// besides "C". Nothing in the library may depend on any of them. Only an
// exception tells that a locale is missing: a build without them (WASI's
// C library has no locales) takes none.
inline std::vector<std::locale> installed_locales() {
  std::vector<std::locale> found;
#if defined(__cpp_exceptions)
  for (const char* name :
       {"C.UTF-8", "C.utf8", "POSIX", "en_US.UTF-8", "en_US.ISO-8859-1", "de_DE.UTF-8",
        "de_DE.ISO-8859-1", "fr_FR.ISO-8859-15", "tr_TR.UTF-8", "tr_TR.ISO-8859-9"}) {
    try {
      found.emplace_back(name);
    } catch (const std::runtime_error&) {
      // Not installed here.
    }
  }
#endif
  return found;
}

// Makes a locale the global one, for C++ and the C library alike, until the
// end of the scope.
class global_locale {
 public:
  explicit global_locale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  global_locale(const global_locale&) = delete;
  global_locale& operator=(const global_locale&) = delete;
  global_locale(global_locale&&) = delete;
  global_locale& operator=(global_locale&&) = delete;
  ~global_locale() { std::locale::global(previous_); }

 private:
  std::locale previous_;
};

// The answers of ==, !=, <, >, <=, >= to the operands in the order given,
// as a text of 0s and 1s, so that one expectation checks all six.
template <class L, class R>
std::string answers(const L& lhs, const R& rhs) {
  std::string out;
  for (const int answer : {lhs == rhs, lhs != rhs, lhs<rhs, lhs> rhs, lhs <= rhs, lhs >= rhs}) {
    out += static_cast<char>('0' + answer);
  }
  return out;
}

}  // namespace lexiweft_test

#endif  // LEXIWEFT_TESTS_TEST_SUPPORT_HPP
