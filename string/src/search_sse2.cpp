// SPDX-License-Identifier: MIT
// Internal: the searcher's block test on x86-64, 16 starts at a time with
// SSE2, which every x86-64 processor has.

#include "search_filter.hpp"

#if LEXIWEFT_SEARCH_SSE2

#include <emmintrin.h>

namespace lexiweft::internal {

namespace {

struct sse2_probe {
  static constexpr std::size_t width = 16;
  static constexpr unsigned stride = 1;
  using mask = std::uint32_t;

  sse2_probe(char first, char second) noexcept
      : first_(_mm_set1_epi8(first)), second_(_mm_set1_epi8(second)) {}

  [[nodiscard]] mask candidates(const char* at_first, const char* at_second) const noexcept {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at_first));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at_second));
    const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(a, first_), _mm_cmpeq_epi8(b, second_));
    return static_cast<mask>(_mm_movemask_epi8(both));
  }

 private:
  __m128i first_;
  __m128i second_;
};

}  // namespace

filter_end filter_sse2(const filter_pattern& pattern, const filter_text& text,
                       filter_cursor& cursor, filter_output& output) noexcept {
  return filter_with<sse2_probe>(pattern, text, cursor, output);
}

}  // namespace lexiweft::internal

#endif
