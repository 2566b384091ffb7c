// SPDX-License-Identifier: MIT
// Internal: the searcher's block test for every platform, 8 starts at a time
// in a 64-bit word. It holds whatever the byte order: each word is put
// together from its bytes, the byte at the lowest address lowest.

#include "search_filter.hpp"

namespace lexiweft::internal {

namespace {

struct word_probe {
  static constexpr std::size_t width = 8;
  static constexpr unsigned stride = 8;
  using mask = std::uint64_t;

  word_probe(char first, char second) noexcept : first_(spread(first)), second_(spread(second)) {}

  [[nodiscard]] mask candidates(const char* at_first, const char* at_second) const noexcept {
    return zero_bytes(load(at_first) ^ first_) & zero_bytes(load(at_second) ^ second_);
  }

 private:
  static constexpr std::uint64_t low_bits = 0x0101010101010101U;
  static constexpr std::uint64_t low_seven = 0x7F7F7F7F7F7F7F7FU;

  static std::uint64_t spread(char c) noexcept { return low_bits * static_cast<unsigned char>(c); }

  // Byte k of p[0, 8) in bits 8k to 8k + 7.
  static std::uint64_t load(const char* p) noexcept {
    unsigned char bytes[width];
    std::memcpy(bytes, p, width);
    std::uint64_t word = 0;
    for (std::size_t k = width; k-- > 0;) {
      word = word << 8U | bytes[k];
    }
    return word;
  }

  // Bit 8k + 7 set exactly where byte k of x is 0. Adding 0x7F to the low
  // seven bits of a byte carries into its top bit unless they are all 0,
  // and never into the next byte.
  static std::uint64_t zero_bytes(std::uint64_t x) noexcept {
    return ~(((x & low_seven) + low_seven) | x | low_seven);
  }

  std::uint64_t first_;
  std::uint64_t second_;
};

}  // namespace

filter_end filter_portable(const filter_pattern& pattern, const filter_text& text,
                           filter_cursor& cursor, filter_output& output) noexcept {
  return filter_with<word_probe>(pattern, text, cursor, output);
}

}  // namespace lexiweft::internal
