// SPDX-License-Identifier: MIT
// Internal: the searcher's block test on x86-64 processors with AVX2, 32
// starts at a time. Only the functions below are compiled for AVX2, and
// they run only where the processor has it.

#include "search_filter.hpp"

#if LEXIWEFT_SEARCH_AVX2

#include <immintrin.h>

namespace lexiweft::internal {

extern const bool avx2_usable = []() noexcept {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

namespace {

struct avx2_probe {
  static constexpr std::size_t width = 32;
  static constexpr unsigned stride = 1;
  using mask = std::uint32_t;

  __attribute__((target("avx2"))) avx2_probe(char first, char second) noexcept
      : first_(_mm256_set1_epi8(first)), second_(_mm256_set1_epi8(second)) {}

  [[nodiscard]] __attribute__((target("avx2"))) mask candidates(
      const char* at_first, const char* at_second) const noexcept {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at_first));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at_second));
    const __m256i both =
        _mm256_and_si256(_mm256_cmpeq_epi8(a, first_), _mm256_cmpeq_epi8(b, second_));
    return static_cast<mask>(_mm256_movemask_epi8(both));
  }

 private:
  __m256i first_;
  __m256i second_;
};

}  // namespace

// Flattened, so that the filter and its block test are compiled into this
// one AVX2 function; the filter's shared helpers keep their plain copies.
__attribute__((target("avx2"), flatten)) filter_end filter_avx2(const filter_pattern& pattern,
                                                                const filter_text& text,
                                                                filter_cursor& cursor,
                                                                filter_output& output) noexcept {
  return filter_with<avx2_probe>(pattern, text, cursor, output);
}

}  // namespace lexiweft::internal

#endif
