// SPDX-License-Identifier: MIT
#include "inputs.hpp"

#include <cstdint>
#include <map>
#include <utility>

namespace bench {

namespace {

std::string make_words(std::size_t length, char separator) {
  std::string text;
  text.reserve(length);
  // A fixed seed, so the same arguments give the same text in every run.
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1103515245U + 12345U;
    // The low bits of such a generator repeat after short cycles; the high ones vary more.
    return state >> 16U;
  };
  while (text.size() < length) {
    // 2 to 12 letters.
    const std::uint32_t word_length = 2 + next() % 11;
    for (std::uint32_t i = 0; i < word_length && text.size() < length; ++i) {
      // About one letter in eight upper case, so case conversion has work
      // in both directions.
      const char base = next() % 8 == 0 ? 'A' : 'a';
      text += static_cast<char>(base + next() % 26);
    }
    // No separator once the text is full, so it has exactly length bytes.
    if (text.size() < length) {
      text += separator;
    }
  }
  return text;
}

}  // namespace

const std::string& words(std::size_t length, char separator) {
  // A std::map never moves its elements, so references returned earlier survive later insertions.
  static std::map<std::pair<std::size_t, char>, std::string> made;
  const auto key = std::make_pair(length, separator);
  auto found = made.find(key);
  if (found == made.end()) {
    found = made.emplace(key, make_words(length, separator)).first;
  }
  return found->second;
}

}  // namespace bench
