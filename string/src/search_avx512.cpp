// SPDX-License-Identifier: MIT
// Internal: the searcher's block test on x86-64 processors with AVX-512BW,
// 64 starts at a time. Only the functions below are compiled for it, and
// they run only where the processor has it and the operating system saves
// its registers.

#include "search_filter.hpp"

#if LEXIWEFT_SEARCH_AVX512

#include <cpuid.h>
#include <immintrin.h>

namespace lexiweft::internal {

namespace {

// cpuid says what the processor has, and xgetbv which registers the
// operating system saves on a switch: AVX-512 needs the opmask registers
// and both parts of the 512-bit registers besides the SSE and AVX state
// (bits 1, 2, 5, 6 and 7 of XCR0).
bool runs_avx512bw() noexcept {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  constexpr unsigned osxsave = 1U << 27U;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & osxsave) == 0 ||
      __get_cpuid_max(0, nullptr) < 7) {
    return false;
  }
  __cpuid_count(7, 0, a, b, c, d);
  constexpr unsigned avx512f = 1U << 16U;
  constexpr unsigned avx512bw = 1U << 30U;
  if ((b & avx512f) == 0 || (b & avx512bw) == 0) {
    return false;
  }
  unsigned low = 0;
  unsigned high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  constexpr unsigned saved = 0xE6;
  return (low & saved) == saved;
}

struct avx512_probe {
  static constexpr std::size_t width = 64;
  static constexpr unsigned stride = 1;
  using mask = std::uint64_t;

  __attribute__((target("avx512bw"))) avx512_probe(char first, char second) noexcept
      : first_(_mm512_set1_epi8(first)), second_(_mm512_set1_epi8(second)) {}

  [[nodiscard]] __attribute__((target("avx512bw"))) mask candidates(
      const char* at_first, const char* at_second) const noexcept {
    const __m512i a = _mm512_loadu_si512(at_first);
    const __m512i b = _mm512_loadu_si512(at_second);
    return _mm512_cmpeq_epi8_mask(a, first_) & _mm512_cmpeq_epi8_mask(b, second_);
  }

  // Masked loads, which touch none of the bytes left out.
  [[nodiscard]] __attribute__((target("avx512bw"))) mask candidates_in(
      const char* at_first, const char* at_second, std::size_t count) const noexcept {
    const __mmask64 kept = (std::uint64_t{1} << count) - 1;
    const __m512i a = _mm512_maskz_loadu_epi8(kept, at_first);
    const __m512i b = _mm512_maskz_loadu_epi8(kept, at_second);
    return _mm512_mask_cmpeq_epi8_mask(kept, a, first_) & _mm512_cmpeq_epi8_mask(b, second_);
  }

 private:
  __m512i first_;
  __m512i second_;
};

}  // namespace

extern const bool avx512_usable = runs_avx512bw();

__attribute__((target("avx512bw"))) std::size_t find_in_one_block(const char* text,
                                                                  std::size_t starts,
                                                                  const char* pattern,
                                                                  std::size_t length) noexcept {
  const __mmask64 kept = starts >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << starts) - 1;
  const std::size_t middle = length / 2;
  // Start k reads the bytes at k, middle + k and length - 1 + k, all below
  // starts + length - 1.
  std::uint64_t candidates = _mm512_mask_cmpeq_epi8_mask(kept, _mm512_maskz_loadu_epi8(kept, text),
                                                         _mm512_set1_epi8(pattern[0]));
  candidates =
      _mm512_mask_cmpeq_epi8_mask(candidates, _mm512_maskz_loadu_epi8(kept, text + length - 1),
                                  _mm512_set1_epi8(pattern[length - 1]));
  candidates = _mm512_mask_cmpeq_epi8_mask(candidates, _mm512_maskz_loadu_epi8(kept, text + middle),
                                           _mm512_set1_epi8(pattern[middle]));
  for (; candidates != 0; candidates &= candidates - 1) {
    const std::size_t at = lowest_set_bit(candidates);
    if (same_bytes(text + at, pattern, length)) {
      return at;
    }
  }
  return starts;
}

// Flattened, as filter_avx2 is, so that the filter and its block test are
// compiled into this one function.
__attribute__((target("avx512bw"), flatten)) filter_end filter_avx512(
    const filter_pattern& pattern, const filter_text& text, filter_cursor& cursor,
    filter_output& output) noexcept {
  return filter_with<avx512_probe>(pattern, text, cursor, output);
}

}  // namespace lexiweft::internal

#endif
