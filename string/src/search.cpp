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
// measurement is a memchr call and a run of the filter, and starting from
// 256 bytes, as this once did, spent a good part of an index of 4 KiB in
// the steps to reach it (row index/4096, against strstr). Looking too far
// costs little: memchr reads a page quickly, and stops at the NUL of a
// shorter text.
constexpr std::size_t first_chunk = std::size_t{4} << 10U;
constexpr std::size_t largest_chunk = std::size_t{16} << 10U;

// What the candidates that strchr finds may cost in comparisons, beyond 4
// bytes per byte passed, before find_after() leaves the rest to the metered
// scan.
constexpr std::size_t comparison_allowance = 256;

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

namespace {

// The first occurrence at or after `from`, by a full scan.
std::size_t find_from(const char* text, std::size_t from, const char* pattern) noexcept {
  text_scan scan(text + from, pattern, std::strlen(pattern), text_scan::kind::disjoint);
  std::size_t at = npos;
  return scan.next(&at, 1) == 1 ? from + at : npos;
}

}  // namespace

std::size_t find_after(const char* text, const char* pattern, const char* hit,
                       std::size_t k) noexcept {
  const char first = pattern[0];
  const char* end = nullptr;  // the text's NUL, once seen
  std::size_t compared = 0;
  for (std::size_t candidates = 1;; ++candidates) {
    if (pattern[k] == '\0') {
      return static_cast<std::size_t>(hit - text);
    }
    if (hit[k] == '\0') {
      return npos;  // no later start leaves room for the pattern either
    }
    const auto from = static_cast<std::size_t>(hit - text) + 1;
    compared += k;
    // Candidates closer than this on average are left to the filter, and
    // long comparisons to the metered scan.
    constexpr std::size_t sparse = 64;
    if ((candidates >= 4 && from < candidates * sparse) ||
        compared > comparison_allowance + 4 * from) {
      return find_from(text, from, pattern);
    }
    // hit[0, k] holds no NUL, so the bytes after it may be read one by one
    // up to the NUL. A look at a few of them often finds the end of a short
    // text, and with it that no room is left for the pattern, which is at
    // least k + 1 bytes long.
    if (end == nullptr) {
      const char* const near = hit + k + 8;
      const char* look = hit + k + 1;
      while (look != near && *look != '\0') {
        ++look;
      }
      end = *look == '\0' ? look : nullptr;
    }
    if (end == nullptr) {
      hit = std::strchr(hit + 1, first);
    } else if (end - hit < static_cast<std::ptrdiff_t>(k) + 2) {
      return npos;
    } else {
      const auto starts = static_cast<std::size_t>(end - hit) - k - 1;
      hit = static_cast<const char*>(std::memchr(hit + 1, first, starts));
    }
    if (hit == nullptr) {
      return npos;
    }
    k = agreeing(hit, pattern);
  }
}

}  // namespace lexiweft::internal
