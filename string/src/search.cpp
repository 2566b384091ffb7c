// SPDX-License-Identifier: MIT
// Internal: the searcher, Knuth-Morris-Pratt with memchr skipping ahead.

#include "search.hpp"

#include <algorithm>
#include <cstring>

namespace lexiweft::internal {

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): see inline_borders_
searcher::searcher(const char* pattern, std::size_t length)
    : pattern_(pattern), length_(length), border_(inline_borders_) {
  std::uint32_t* border = inline_borders_;
  if (length > inline_capacity) {
    heap_borders_ = std::make_unique<std::uint32_t[]>(length);
    border = heap_borders_.get();
  }
  border_ = border;
  border[0] = 0;
  std::size_t k = 0;
  for (std::size_t i = 1; i < length; ++i) {
    while (k > 0 && pattern[i] != pattern[k]) {
      k = border[k - 1];
    }
    if (pattern[i] == pattern[k]) {
      ++k;
    }
    border[i] = static_cast<std::uint32_t>(k);
  }
}

std::size_t searcher::step(std::size_t matched, char c) const noexcept {
  while (matched > 0 && c != pattern_[matched]) {
    matched = border_[matched - 1];
  }
  return c == pattern_[matched] ? matched + 1 : 0;
}

bool searcher::advance(const char* text, std::size_t n, std::size_t& i,
                       std::size_t& matched) const noexcept {
  while (i < n && n - i >= length_ - matched) {
    if (matched == 0) {
      const void* hit = std::memchr(text + i, pattern_[0], n - i);
      if (hit == nullptr) {
        return false;
      }
      i = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
    }
    matched = step(matched, text[i]);
    ++i;
    if (matched == length_) {
      return true;
    }
  }
  return false;
}

std::size_t searcher::find(const char* text, std::size_t n, std::size_t from) const noexcept {
  std::size_t i = from;
  std::size_t matched = 0;
  return advance(text, n, i, matched) ? i - length_ : npos;
}

std::size_t searcher::count_overlapping(const char* text, std::size_t n) const noexcept {
  if (length_ == 1) {
    // A delimiter byte is often common, and one pass that compilers
    // vectorise beats a memchr call per occurrence.
    return static_cast<std::size_t>(std::count(text, text + n, pattern_[0]));
  }
  std::size_t count = 0;
  std::size_t i = 0;
  std::size_t matched = 0;
  while (advance(text, n, i, matched)) {
    ++count;
    matched = border_[length_ - 1];
  }
  return count;
}

}  // namespace lexiweft::internal
