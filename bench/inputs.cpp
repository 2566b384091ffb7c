// SPDX-License-Identifier: MIT
#include "inputs.hpp"

#include <cstdint>
#include <map>
#include <utility>

namespace bench {

namespace {

// Yields exactly `length` bytes: the letter loop also checks the size, so the last word may be cut
// below two letters, and a separator goes in only where room is left.
std::string make_words(std::size_t length, char separator) {
  std::string text;
  text.reserve(length);
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1103515245U + 12345U;
    // The low bits of such a generator repeat after short cycles, so only the upper 16 are used.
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

// Letter frequencies in English prose, in hundredths of a percent, a to z.
constexpr std::uint32_t letter_weights[26] = {817, 149, 278, 425, 1270, 223, 202, 609, 697,
                                              15,  77,  403, 241, 675,  751, 193, 10,  599,
                                              633, 906, 276, 98,  236,  15,  197, 7};

// A letter drawn with those frequencies from a number below their sum.
char letter_for(std::uint32_t draw) {
  // Each weight takes off its share of the range: a draw of 1000 leaves 183 after 'a' and 34 after
  // 'b', which is below 278, so the letter is 'c'.
  for (std::size_t k = 0; k < 26; ++k) {
    if (draw < letter_weights[k]) {
      return static_cast<char>('a' + k);
    }
    draw -= letter_weights[k];
  }
  // Reached only by a draw not below the sum of the weights.
  return 'e';
}

// The rounded weights add up to 10002, not 10000, so the sum is computed.
std::uint32_t weight_sum() {
  std::uint32_t sum = 0;
  for (const std::uint32_t weight : letter_weights) {
    sum += weight;
  }
  return sum;
}

}  // namespace

std::string english(std::size_t length, std::string_view separator, std::uint32_t seed) {
  static const std::uint32_t total = weight_sum();
  std::string text;
  // The last word and its separator may run past `length`; the slack avoids a reallocation before
  // the final resize.
  text.reserve(length + 16);
  // The multiplier is odd, so different seeds give different starting states.
  std::uint64_t state = 0x9E3779B97F4A7C15U * (seed + 1U);
  const auto next = [&state] {
    state = state * 6364136223846793005U + 1442695040888963407U;
    return static_cast<std::uint32_t>(state >> 33U);
  };
  while (text.size() < length) {
    // Short words are the most common, as in prose: 1 to 12 letters,
    // about 5 on average.
    const std::uint32_t word_length = 1 + (next() % 6) + (next() % 7);
    for (std::uint32_t i = 0; i < word_length; ++i) {
      text += letter_for(next() % total);
    }
    text += separator;
  }
  text.resize(length);
  return text;
}

const std::vector<std::string>& english_texts(std::size_t length, std::string_view separator) {
  static std::map<std::pair<std::size_t, std::string>, std::vector<std::string>> made;
  // The key owns a copy of the separator, since the caller's view may not outlive the call.
  const auto key = std::make_pair(length, std::string(separator));
  auto found = made.find(key);
  if (found == made.end()) {
    std::vector<std::string> texts;
    const std::size_t count = variety(length);
    texts.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
      texts.push_back(english(length, separator, static_cast<std::uint32_t>(k + 1)));
    }
    found = made.emplace(key, std::move(texts)).first;
  }
  // Map nodes stay put, so references handed out earlier survive later insertions.
  return found->second;
}

// The separator draws nothing from the generator, so texts of one length differ only at their
// separators.
const std::string& words(std::size_t length, char separator) {
  static std::map<std::pair<std::size_t, char>, std::string> made;
  const auto key = std::make_pair(length, separator);
  auto found = made.find(key);
  if (found == made.end()) {
    found = made.emplace(key, make_words(length, separator)).first;
  }
  return found->second;
}

std::vector<lexiweft::string> lexiweft_copies(const std::vector<std::string>& texts) {
  std::vector<lexiweft::string> copies;
  copies.reserve(texts.size());
  for (const std::string& text : texts) {
    copies.emplace_back(text.c_str());
  }
  return copies;
}

}  // namespace bench
