// SPDX-License-Identifier: MIT
// Internal: the long copies of copy_bytes(), whose short path is inline in
// buffer.hpp.
//
// On x86-64, glibc copies blocks from about 2 KiB up to the size of a core's
// L2 cache with `rep movsb`, whose start-up makes copies of 2 to 6 KiB
// slower than the vector loop it uses for smaller blocks. Those copies are
// therefore made in pieces below glibc's threshold for `rep movsb`. Rows
// from_text/4 KiB and from_text_page_aliased/4 KiB show it (AMD EPYC,
// glibc 2.36): 90 ns in pieces, 129 ns and 134 ns as one memcpy.
//
// Some processors also run `rep movsb` many times slower when the
// destination lies 1 to 63 bytes past the source, counted modulo the page,
// where exactly sized heap buffers land as a matter of course. Copies past
// 6 KiB used to be made in pieces at those distances too; on the machine
// measured that paid nothing (from_text_page_aliased/64 KiB: 1.76 us
// either way) and cost 15% at 256 KiB (6.80 us in pieces, 5.77 us as one
// memcpy), so they are one memcpy whatever the distance.

#include <cstddef>
#include <cstring>

#include "buffer.hpp"

namespace lexiweft::internal {

namespace {

#if defined(__GLIBC__) && defined(__x86_64__)
constexpr bool memcpy_may_use_rep_movsb = true;
#else
constexpr bool memcpy_may_use_rep_movsb = false;
#endif

// Below the smallest `rep movsb` threshold glibc picks by itself (2048
// bytes, with SSE2 alone).
constexpr std::size_t piece = 2016;

// Past this size one memcpy is as fast as pieces.
constexpr std::size_t largest_piecewise_copy = 6 << 10;

bool is_faster_in_pieces(std::size_t n) noexcept {
  return memcpy_may_use_rep_movsb && n > piece && n <= largest_piecewise_copy;
}

}  // namespace

void copy_long_bytes(char* destination, const char* source, std::size_t n) noexcept {
  if (!is_faster_in_pieces(n)) {
    std::memcpy(destination, source, n);
    return;
  }
  // Pieces of equal size, give or take a byte, each a call to memcpy: the
  // build keeps the compiler from expanding them inline as `rep movsq`.
  const std::size_t count = (n + piece - 1) / piece;
  const std::size_t shorter = n / count;
  const std::size_t longer_count = n % count;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t length = i < longer_count ? shorter + 1 : shorter;
    std::memcpy(destination, source, length);
    destination += length;
    source += length;
  }
}

}  // namespace lexiweft::internal
