// SPDX-License-Identifier: MIT
#include "std_ways.hpp"

#include <algorithm>
#include <utility>

namespace bench {

// Does common text work with plain std::string calls: repeating, upper-casing, centring,
// splitting, replacing and joining. The functions share no state and do not call one another; each
// returns a new value or changes its argument in place. Where the final length can be worked out
// beforehand, it is reserved before appending.
std::string repeated(const char* text, std::size_t length, int copies) {
  std::string result;
  result.reserve(length * static_cast<std::size_t>(copies));
  for (int i = 0; i < copies; ++i) {
    result.append(text, length);
  }
  return result;
}

void repeat_in_place(std::string& s, int copies) {
  // Taken before the loop because `s` grows with each append; only the original text may be
  // copied.
  const std::size_t length = s.size();
  s.reserve(length * static_cast<std::size_t>(copies));
  for (int i = 1; i < copies; ++i) {
    s.append(s, 0, length);
  }
}

void to_upper_ascii(std::string& s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) {
    // Bytes outside a to z pass through unchanged, whatever the locale.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
  });
}

std::string centred(const std::string& s, std::size_t width) {
  constexpr const char* blanks = " \t\n\v\f\r";
  const std::size_t first = s.find_first_not_of(blanks);
  const std::size_t last = first == std::string::npos ? first : s.find_last_not_of(blanks);
  const std::size_t length = first == std::string::npos ? 0 : last - first + 1;
  const std::size_t room = width > length ? width - length : 0;
  std::string result;
  result.reserve(length + room);
  result.append(room / 2, ' ');
  // Blank-only text starts from 0, since append throws when given npos as a position.
  result.append(s, first == std::string::npos ? 0 : first, length);
  // The right side takes the odd space: "ab" in width 7 gets 2 before and 3 after.
  result.append(room - room / 2, ' ');
  return result;
}

std::vector<std::string> split(const std::string& s, std::string_view delimiter) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = s.find(delimiter); at != std::string::npos; at = s.find(delimiter, start)) {
    pieces.emplace_back(s, start, at - start);
    start = at + delimiter.size();
  }
  // The tail is added even when empty, so "a," gives "a" and "".
  pieces.emplace_back(s, start);
  return pieces;
}

int replace_all(std::string& s, std::string_view pattern, std::string_view replacement) {
  std::string result;
  result.reserve(s.size());
  int count = 0;
  std::size_t start = 0;
  for (std::size_t at = s.find(pattern); at != std::string::npos; at = s.find(pattern, start)) {
    result.append(s, start, at - start);
    result.append(replacement);
    start = at + pattern.size();
    ++count;
  }
  // Without a match `s` keeps its contents and buffer.
  if (count > 0) {
    result.append(s, start);
    s = std::move(result);
  }
  return count;
}

std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
  // The empty check keeps size() - 1 from wrapping around.
  std::size_t total = pieces.empty() ? 0 : (pieces.size() - 1) * separator.size();
  for (const std::string& piece : pieces) {
    total += piece.size();
  }
  std::string result;
  result.reserve(total);
  for (const std::string& piece : pieces) {
    if (!result.empty()) {
      result += separator;
    }
    result += piece;
  }
  return result;
}

}  // namespace bench
