// SPDX-License-Identifier: MIT
// Internal: the searcher's block test on WebAssembly built with SIMD128
// (-msimd128), 16 starts at a time.

#include "search_filter.hpp"

#if LEXIWEFT_SEARCH_WASM_SIMD128

#include <wasm_simd128.h>

namespace lexiweft::internal {

namespace {

// Tests 16 starts at once for filter_with: the bytes at two addresses are compared with two
// splatted bytes, and a start is reported in the mask only when both comparisons match.
struct wasm_simd128_probe {
  static constexpr std::size_t width = 16;
  static constexpr unsigned stride = 1;
  using mask = std::uint32_t;

  wasm_simd128_probe(char first, char second) noexcept
      : first_(wasm_i8x16_splat(static_cast<std::int8_t>(first))),
        second_(wasm_i8x16_splat(static_cast<std::int8_t>(second))) {}

  [[nodiscard]] mask candidates(const char* at_first, const char* at_second) const noexcept {
    // Each load reads 16 bytes at any alignment, so both ranges must be readable in full.
    const v128_t a = wasm_v128_load(at_first);
    const v128_t b = wasm_v128_load(at_second);
    const v128_t both = wasm_v128_and(wasm_i8x16_eq(a, first_), wasm_i8x16_eq(b, second_));
    // Lanes are all ones or all zeros, so the top bit of lane k becomes bit k: matches at starts 0
    // and 3 alone give 9.
    return static_cast<mask>(wasm_i8x16_bitmask(both));
  }

 private:
  v128_t first_;
  v128_t second_;
};

}  // namespace

filter_end filter_wasm_simd128(const filter_pattern& pattern, const filter_text& text,
                               filter_cursor& cursor, filter_output& output) noexcept {
  return filter_with<wasm_simd128_probe>(pattern, text, cursor, output);
}

}  // namespace lexiweft::internal

#endif
