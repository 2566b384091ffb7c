// SPDX-License-Identifier: MIT
// Internal: the searcher's block test on little-endian aarch64, 16 starts at
// a time with NEON, which every aarch64 processor has.

#include "search_filter.hpp"

#if LEXIWEFT_SEARCH_NEON

#include <arm_neon.h>

namespace lexiweft::internal {

namespace {

struct neon_probe {
  static constexpr std::size_t width = 16;
  static constexpr unsigned stride = 4;
  using mask = std::uint64_t;

  neon_probe(char first, char second) noexcept
      : first_(vdupq_n_u8(static_cast<std::uint8_t>(first))),
        second_(vdupq_n_u8(static_cast<std::uint8_t>(second))) {}

  [[nodiscard]] mask candidates(const char* at_first, const char* at_second) const noexcept {
    const uint8x16_t a = vld1q_u8(reinterpret_cast<const std::uint8_t*>(at_first));
    const uint8x16_t b = vld1q_u8(reinterpret_cast<const std::uint8_t*>(at_second));
    const uint8x16_t both = vandq_u8(vceqq_u8(a, first_), vceqq_u8(b, second_));
    // NEON has no instruction that gathers a bit from each byte. Shifting
    // each pair of bytes right by 4 and keeping the low byte of the result
    // gathers four bits from each, so that start k owns bits 4k to 4k + 3,
    // all set or all clear; the top one of each four is kept.
    const uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(both), 4);
    return vget_lane_u64(vreinterpret_u64_u8(nibbles), 0) & top_of_each_four;
  }

 private:
  static constexpr mask top_of_each_four = 0x8888888888888888U;

  uint8x16_t first_;
  uint8x16_t second_;
};

}  // namespace

filter_end filter_neon(const filter_pattern& pattern, const filter_text& text,
                       filter_cursor& cursor, filter_output& output) noexcept {
  return filter_with<neon_probe>(pattern, text, cursor, output);
}

}  // namespace lexiweft::internal

#endif
