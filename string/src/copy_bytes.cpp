// SPDX-License-Identifier: MIT
// Internal: the long copies of copy_bytes(), whose short path is inline in
// buffer.hpp.
//
// On x86-64, glibc copies blocks from about 2 KiB up to the size of a core's
// L2 cache with `rep movsb`, whose start-up makes copies of 2 to 6 KiB
// slower than the vector loop it uses for smaller blocks. Those copies are
// therefore made in slices below glibc's threshold for `rep movsb`. Rows
// from_text/4 KiB and from_text_page_aliased/4 KiB show it, against one
// memcpy.
//
// Some processors also run `rep movsb` 10 to 35 times slower when the
// destination lies 1 to 63 bytes past the source, counted modulo the 4 KiB
// page, where exactly sized heap buffers land as a matter of course: a
// string of 4096 bytes takes a 4112-byte heap block, so its copy, placed in
// the next block, starts 16 bytes past it. On those processors, copies up
// to 1 MiB at those distances are made in slices too; row
// from_text_page_aliased shows the slowdown where it is. Which processors
// they are is asked of cpuid once, at the library's static initialisation:
// AMD's family 25 (0x19), where the slowdown was measured. Elsewhere, AMD's
// family 26 among them, one memcpy is faster at every distance (rows
// from_text_page_aliased/256 KiB and concat3/256 KiB), so the slices are
// left out.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__GLIBC__) && defined(__x86_64__)
#include <cpuid.h>
#endif

#include "buffer.hpp"

namespace lexiweft::internal {

namespace {

#if defined(__GLIBC__) && defined(__x86_64__)
constexpr bool memcpy_may_use_rep_movsb = true;

// Whether this processor is one of AMD's family 25: cpuid's vendor
// string, and its family with the extended family added.
bool rep_movsb_slows_at_page_distances() noexcept {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  if (__get_cpuid(0, &a, &b, &c, &d) == 0) {
    return false;
  }
  // "AuthenticAMD", in the order EBX, EDX, ECX.
  constexpr unsigned amd_b = 0x68747541;
  constexpr unsigned amd_d = 0x69746E65;
  constexpr unsigned amd_c = 0x444D4163;
  if (b != amd_b || d != amd_d || c != amd_c || __get_cpuid(1, &a, &b, &c, &d) == 0) {
    return false;
  }
  const unsigned base_family = (a >> 8U) & 0xFU;
  const unsigned family = base_family == 0xFU ? base_family + ((a >> 20U) & 0xFFU) : base_family;
  constexpr unsigned slow_family = 0x19;
  return family == slow_family;
}

// False until the library's static initialisation has asked, which makes
// a copy before then one memcpy.
const bool slow_at_page_distances = rep_movsb_slows_at_page_distances();
#else
constexpr bool memcpy_may_use_rep_movsb = false;
constexpr bool slow_at_page_distances = false;
#endif

// Below the smallest `rep movsb` threshold glibc picks by itself (2048
// bytes, with SSE2 alone).
constexpr std::size_t slice = 2016;

// Up to this size slices are no slower than `rep movsb` wherever the blocks
// lie, and faster below 4 KiB; past it, they are faster at the slow
// distances alone.
constexpr std::size_t largest_sliced_copy = 6 << 10;

// glibc stops using `rep movsb` at about the size of the L2 cache; past
// 1 MiB, slices would only add calls.
constexpr std::size_t largest_slow_copy = std::size_t{1} << 20;

constexpr std::uintptr_t page = 4096;
constexpr std::uintptr_t slow_distances_end = 64;

bool is_faster_in_slices(const char* destination, const char* source, std::size_t n) noexcept {
  if (!memcpy_may_use_rep_movsb || n <= slice || n > largest_slow_copy) {
    return false;
  }
  if (n <= largest_sliced_copy) {
    return true;
  }
  if (!slow_at_page_distances) {
    return false;
  }
  // Unsigned arithmetic: a destination below the source counts as well.
  const std::uintptr_t distance =
      (reinterpret_cast<std::uintptr_t>(destination) - reinterpret_cast<std::uintptr_t>(source)) %
      page;
  return distance != 0 && distance < slow_distances_end;
}

}  // namespace

void copy_long_bytes(char* destination, const char* source, std::size_t n) noexcept {
  if (!is_faster_in_slices(destination, source, n)) {
    std::memcpy(destination, source, n);
    return;
  }
  // Slices of equal size, give or take a byte, each a call to memcpy: the
  // build keeps the compiler from expanding them inline as `rep movsq`.
  const std::size_t count = (n + slice - 1) / slice;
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
