// SPDX-License-Identifier: MIT
// Internal: finding a fixed byte pattern in a NUL-terminated text, in time
// linear in the text read, with no allocation and no table to build first.
//
// The text's length is never needed in advance: it is read in blocks, each
// measured just before it is searched, and never past its NUL, so finding
// an occurrence near the start of a long text reads little more than that
// start. Most starts are ruled out a block at a time by comparing the
// pattern's three rarest bytes (search_filter.hpp); if a text makes that
// filter check too many candidates in full, the search goes on from where it stopped with the
// Two-Way algorithm of Crochemore and Perrin, which needs constant space
// and compares at most about twice as many bytes as the text holds.

#ifndef LEXIWEFT_SRC_SEARCH_HPP
#define LEXIWEFT_SRC_SEARCH_HPP

#include <cstddef>

#include "search_filter.hpp"

namespace lexiweft::internal {

// A scan of a text for a pattern, which gives the occurrences in
// increasing order of position.
class text_scan {
 public:
  // Which occurrences a scan reports.
  enum class kind {
    overlapping,  // every position where the pattern matches
    disjoint,     // left to right, each found after the end of the last one
  };

  // `pattern[0, length)`, with `length` at least 1 and no NUL, and the text
  // up to its NUL must stay readable and unchanged while this is used.
  text_scan(const char* text, const char* pattern, std::size_t length, kind which) noexcept;

  // Writes the positions of the next occurrences, at most `capacity` of
  // them, to `found`, and returns how many it wrote. Fewer than `capacity`
  // means there are no more. A null `found` counts them only.
  std::size_t next(std::size_t* found, std::size_t capacity) noexcept;

  // The number of the next occurrences, at most `most`, which the scan then
  // has passed: the same as `next` would find, but without positions, which
  // makes it faster where occurrences are dense.
  std::size_t count(std::size_t most) noexcept { return next(nullptr, most); }

  // Tells the scan that text[0, n) holds no NUL, measured before it began.
  void measured_without_nul(std::size_t n) noexcept { known_ = n; }

  // The length of the text. Measures what the scan has not read yet.
  std::size_t text_length() noexcept;

  // Whether the scan has gone over to the Two-Way search, so that a test
  // can make sure that its input takes it there.
  [[nodiscard]] bool past_filter() const noexcept { return two_way_; }

 private:
  // Makes text[0, need) known to hold no NUL, if the text is that long.
  bool reach(std::size_t need) noexcept { return need <= known_ || extend(need); }
  bool extend(std::size_t need) noexcept;

  std::size_t filter_next(std::size_t* found, std::size_t capacity) noexcept;
  std::size_t two_way_next(std::size_t* found, std::size_t capacity) noexcept;
  void start_two_way() noexcept;

  const char* text_;
  filter_pattern pattern_;
  filter_cursor cursor_;  // where the filter, and then the Two-Way search, stands

  std::size_t known_ = 0;  // text[0, known_) holds no NUL
  bool complete_ = false;  // text[known_] is the NUL
  std::size_t chunk_;      // how far the next measurement looks ahead

  // The Two-Way search, once the filter has given up; ptrdiff_t because
  // its positions start at -1.
  bool two_way_ = false;
  bool periodic_ = false;
  std::ptrdiff_t critical_ = 0;  // the last position of the left part
  std::size_t period_ = 0;       // the period, or the shift of a non-periodic pattern
  std::ptrdiff_t memory_ = -1;   // the prefix known to match after a periodic shift
};

inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

// The position of the first occurrence of the NUL-terminated `pattern`, at
// least two bytes long, in the NUL-terminated `text`, or npos: a scan that
// stops at the first occurrence, which measures a short text in one call
// and tests its starts a block at a time.
std::size_t find_first(const char* text, const char* pattern) noexcept;

}  // namespace lexiweft::internal

#endif  // LEXIWEFT_SRC_SEARCH_HPP
