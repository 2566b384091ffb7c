// SPDX-License-Identifier: MIT
#include "inputs.hpp"

#include <cstdint>

namespace bench {

std::string words(std::size_t length, char separator) {
  std::string text;
  text.reserve(length);
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1103515245U + 12345U;
    return state >> 16U;
  };
  while (text.size() < length) {
    const std::uint32_t word_length = 2 + next() % 11;
    for (std::uint32_t i = 0; i < word_length && text.size() < length; ++i) {
      // About one letter in eight upper case, so case conversion has work
      // in both directions.
      const char base = next() % 8 == 0 ? 'A' : 'a';
      text += static_cast<char>(base + next() % 26);
    }
    if (text.size() < length) {
      text += separator;
    }
  }
  return text;
}

}  // namespace bench
