// SPDX-License-Identifier: MIT
// Internal: finding a fixed byte pattern in a text in linear time.

#ifndef LEXIWEFT_SRC_SEARCH_HPP
#define LEXIWEFT_SRC_SEARCH_HPP

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lexiweft::internal {

// Knuth-Morris-Pratt over a pattern of one byte or more, with memchr doing
// the skipping whenever no partial match is pending. The border table lives
// inline for patterns up to `inline_capacity` bytes, so the common short
// pattern costs no allocation.
class searcher {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // `pattern[0, length)` must stay readable while the searcher is used;
  // `length` must be at least 1. Throws std::bad_alloc for a long pattern
  // whose table cannot be allocated.
  searcher(const char* pattern, std::size_t length);
  searcher(const searcher&) = delete;  // border_ may point into the object
  searcher& operator=(const searcher&) = delete;
  searcher(searcher&&) = delete;
  searcher& operator=(searcher&&) = delete;
  ~searcher() = default;

  // The position of the first occurrence in text[from, n), or npos.
  [[nodiscard]] std::size_t find(const char* text, std::size_t n, std::size_t from) const noexcept;

  // The number of positions of text[0, n) at which the pattern occurs,
  // overlapping occurrences each counted.
  [[nodiscard]] std::size_t count_overlapping(const char* text, std::size_t n) const noexcept;

 private:
  static constexpr std::size_t inline_capacity = 64;

  // The state after reading one more byte `c` in state `matched`.
  [[nodiscard]] std::size_t step(std::size_t matched, char c) const noexcept;

  // Reads text[i, n) in state `matched` up to the end of the next
  // occurrence: true with `i` just past it, or false at the end of the text.
  bool advance(const char* text, std::size_t n, std::size_t& i,
               std::size_t& matched) const noexcept;

  const char* pattern_;
  std::size_t length_;
  // Left uninitialised: the constructor writes the first `length_`
  // entries, the only ones read, and clearing all of them would cost a
  // short search a good part of its time.
  std::uint32_t inline_borders_[inline_capacity];
  std::unique_ptr<std::uint32_t[]> heap_borders_;
  // border_[k]: the length of the longest proper border of pattern[0, k].
  const std::uint32_t* border_;
};

}  // namespace lexiweft::internal

#endif  // LEXIWEFT_SRC_SEARCH_HPP
