// SPDX-License-Identifier: MIT
// Internal: the searcher's scan of a text: measuring it block by block,
// driving the filter, and the Two-Way search it falls back on.

#include "search.hpp"

#include <algorithm>
#include <cstring>

#include "search_filter.hpp"

namespace lexiweft::internal {

namespace {

// The first measurement looks this far ahead, so that a short text is
// measured at once; later ones look further, up to a size that still keeps
// the measured block in the fastest cache while it is searched. Each
// measurement is a memchr call and a run of the filter; row index/4096
// shows the steps to reach a text's end. The first looks a block of starts
// past 4 KiB, so that a text of 4 KiB is measured with its NUL in one call
// and searched in one run. Looking too far costs little: memchr stops at
// the NUL of a shorter text.
constexpr std::size_t first_chunk = (std::size_t{4} << 10U) + 64;
constexpr std::size_t largest_chunk = std::size_t{16} << 10U;

// Credit that a scan starts with, so that a short search never pays for the
// Two-Way set-up; it grows with the pattern, whose full comparisons cost
// more.
std::size_t initial_credit(std::size_t length) noexcept { return 1024 + 4 * length; }

// The start and period of the maximal suffix of x[0, m) under the byte order
// (or the reverse order), as in Crochemore and Perrin's "Two-way string
// matching" (1991). The suffix starts at the returned position + 1.
struct suffix {
  std::ptrdiff_t before;
  std::size_t period;
};

suffix maximal_suffix(const unsigned char* x, std::size_t m, bool reversed) noexcept {
  std::ptrdiff_t before = -1;
  std::size_t j = 0;
  std::size_t k = 1;
  std::size_t period = 1;
  while (j + k < m) {
    const unsigned a = x[j + k];
    const unsigned b = x[static_cast<std::size_t>(before + static_cast<std::ptrdiff_t>(k))];
    if (reversed ? a > b : a < b) {
      j += k;
      k = 1;
      period = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(j) - before);
    } else if (a == b) {
      if (k != period) {
        ++k;
      } else {
        j += period;
        k = 1;
      }
    } else {
      before = static_cast<std::ptrdiff_t>(j);
      j = j + 1;
      k = 1;
      period = 1;
    }
  }
  return {before, period};
}

}  // namespace

text_scan::text_scan(const char* text, const char* pattern, std::size_t length, kind which) noexcept
    : text_(text),
      pattern_(pattern, length, which == kind::overlapping ? 1 : length),
      chunk_(first_chunk) {
  cursor_.credit = initial_credit(length);
}

bool text_scan::extend(std::size_t need) noexcept {
  while (!complete_ && known_ < need) {
    // memchr stops at the first NUL it finds, so it never reads past the
    // end of the text, however far it is allowed to look.
    const std::size_t ask = std::max(need - known_, chunk_);
    const void* nul = std::memchr(text_ + known_, '\0', ask);
    if (nul != nullptr) {
      known_ = static_cast<std::size_t>(static_cast<const char*>(nul) - text_);
      complete_ = true;
    } else {
      known_ += ask;
      chunk_ = std::min(chunk_ * 2, largest_chunk);
    }
  }
  return known_ >= need;
}

std::size_t text_scan::text_length() noexcept {
  if (!complete_) {
    known_ += std::strlen(text_ + known_);
    complete_ = true;
  }
  return known_;
}

std::size_t text_scan::next(std::size_t* found, std::size_t capacity) noexcept {
  return two_way_ ? two_way_next(found, capacity) : filter_next(found, capacity);
}

std::size_t text_scan::filter_next(std::size_t* found, std::size_t capacity) noexcept {
  filter_output output(found, capacity);
  for (;;) {
    // At least one whole block of starts, if the text has that many.
    reach(cursor_.position + pattern_.length - 1 + filter_width);
    // The starts that leave room for the pattern in the text known so far.
    const std::size_t stop = known_ >= pattern_.length ? known_ - pattern_.length + 1 : 0;
    const filter_text text{text_, stop, complete_};
    switch (run_filter(pattern_, text, cursor_, output)) {
      case filter_end::found_enough:
        return output.count;
      case filter_end::out_of_credit:
        start_two_way();
        return output.count + two_way_next(found == nullptr ? nullptr : found + output.count,
                                           capacity - output.count);
      case filter_end::tested_all:
        if (complete_) {
          return output.count;
        }
        break;
    }
  }
}

void text_scan::start_two_way() noexcept {
  const auto* x = reinterpret_cast<const unsigned char*>(pattern_.bytes);
  const suffix forward = maximal_suffix(x, pattern_.length, false);
  const suffix backward = maximal_suffix(x, pattern_.length, true);
  const suffix& chosen = forward.before > backward.before ? forward : backward;
  critical_ = chosen.before;
  const auto left = static_cast<std::size_t>(critical_ + 1);
  periodic_ = std::memcmp(pattern_.bytes, pattern_.bytes + chosen.period, left) == 0;
  // Without a period that short, two occurrences lie further apart than
  // either part is long.
  period_ = periodic_ ? chosen.period : std::max(left, pattern_.length - left) + 1;
  memory_ = -1;
  two_way_ = true;
}

std::size_t text_scan::two_way_next(std::size_t* found, std::size_t capacity) noexcept {
  const char* const x = pattern_.bytes;
  const auto m = static_cast<std::ptrdiff_t>(pattern_.length);
  const std::ptrdiff_t critical = critical_;
  std::size_t j = cursor_.position;
  std::ptrdiff_t memory = memory_;
  std::size_t count = 0;
  while (count < capacity && reach(j + pattern_.length)) {
    const char* const y = text_ + j;
    // The right part first, left to right, from past what is known to
    // match.
    std::ptrdiff_t i = std::max(critical, memory) + 1;
    while (i < m && x[i] == y[i]) {
      ++i;
    }
    if (i < m) {
      j += static_cast<std::size_t>(i - critical);
      memory = -1;
      continue;
    }
    // Then the left part, right to left.
    i = critical;
    while (i > memory && x[i] == y[i]) {
      --i;
    }
    if (i <= memory) {
      if (found != nullptr) {
        found[count] = j;
      }
      ++count;
      if (pattern_.advance == pattern_.length) {
        // Resume after the occurrence, with nothing known to match.
        j += pattern_.length;
        memory = -1;
        continue;
      }
    }
    j += period_;
    memory = periodic_ ? m - static_cast<std::ptrdiff_t>(period_) - 1 : -1;
  }
  cursor_.position = j;
  memory_ = memory;
  return count;
}

std::size_t find_first(const char* text, const char* pattern) noexcept {
  const std::size_t length = std::strlen(pattern);
  const void* const nul = std::memchr(text, '\0', first_chunk);
  if (nul == nullptr) {
    text_scan scan(text, pattern, length, text_scan::kind::disjoint);
    scan.measured_without_nul(first_chunk);
    std::size_t at = npos;
    return scan.next(&at, 1) == 1 ? at : npos;
  }
  // A text measured whole by the one call, as most are, is searched by one
  // run of the filter, without a scan to carry from run to run.
  const auto text_length = static_cast<std::size_t>(static_cast<const char*>(nul) - text);
  if (text_length < length) {
    return npos;
  }
  const std::size_t starts = text_length - length + 1;
#if LEXIWEFT_SEARCH_AVX512
  // At most 64 candidates of at most 64 bytes each, with nothing to meter.
  if (avx512_usable && starts <= 64 && length <= 64) {
    const std::size_t found = find_in_one_block(text, starts, pattern, length);
    return found == starts ? npos : found;
  }
#endif
  const filter_pattern sought =
      starts <= filter_width
          ? filter_pattern(pattern, length, length, filter_pattern::by_position{})
          : filter_pattern(pattern, length, length);
  filter_cursor cursor;
  cursor.credit = initial_credit(length);
  std::size_t at = npos;
  filter_output output(&at, 1);
  switch (run_filter(sought, filter_text{text, starts, true}, cursor, output)) {
    case filter_end::found_enough:
      return at;
    case filter_end::tested_all:
      return npos;
    case filter_end::out_of_credit:
      break;
  }
  // The rest by the scan, which goes over to the Two-Way search.
  const std::size_t from = cursor.position;
  text_scan scan(text + from, pattern, length, text_scan::kind::disjoint);
  return scan.next(&at, 1) == 1 ? from + at : npos;
}

}  // namespace lexiweft::internal
