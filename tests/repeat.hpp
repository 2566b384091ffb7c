// SPDX-License-Identifier: MIT
// The one helper that the tests use to make long subjects: a piece of text
// repeated. It needs nothing but the standard library, so that the tests
// built without the library, such as the searcher's, can use it too.

#ifndef LEXIWEFT_TESTS_REPEAT_HPP
#define LEXIWEFT_TESTS_REPEAT_HPP

#include <cstddef>
#include <string>
#include <string_view>

namespace lexiweft_test {

// `unit` written `times` times one after the other; "" for 0 times.
inline std::string repeat(std::string_view unit, std::size_t times) {
  std::string text;
  text.reserve(unit.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    text += unit;
  }
  return text;
}

}  // namespace lexiweft_test

#endif  // LEXIWEFT_TESTS_REPEAT_HPP
