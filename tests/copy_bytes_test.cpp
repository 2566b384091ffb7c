// SPDX-License-Identifier: MIT
// copy_bytes takes a different path for some lengths, and for some
// distances between its buffers, counted modulo the page; at every length
// and every distance it must copy exactly the bytes asked for and write
// nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "buffer.hpp"

namespace {

constexpr std::size_t page = 4096;

// Lengths at each step of the inline short copies and on either side of
// the longest, on either side of the slice size and of the largest copy
// made in slices, some with a short last slice, and long ones.
// clang-format off
constexpr std::size_t lengths[] = {
    0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65,
    2015, 2016, 2017, 4033, 4096, 6144, 6145, 65536 + 5,
    (1U << 20) - 1, 1U << 20, (1U << 20) + 1};
// clang-format on

struct placement {
  const char* name;
  bool destination_first;     // the destination lies below the source
  std::size_t distance;       // destination minus source, modulo the page
  std::size_t source_offset;  // the source's offset in its page
};

constexpr placement placements[] = {
    {"same page offset", false, 0, 0},
    {"1 past", false, 1, 0},
    {"16 past, as heap blocks land", false, 16, 16},
    {"31 past, unaligned source", false, 31, 7},
    {"63 past", false, 63, 0},
    {"64 past", false, 64, 0},
    {"half a page past", false, 2048, 3},
    {"one short of a page", false, 4095, 0},
    {"below, 16 past", true, 16, 16},
    {"below, 1 past, unaligned source", true, 1, 5},
    {"below, 64 past", true, 64, 0},
};

std::uintptr_t address(const char* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(CopyBytes, CopiesExactlyTheBytesAtEveryPlacement) {
  // Room for the longest copy and a page on either side, in whole pages.
  constexpr std::size_t span = ((1U << 20) / page + 3) * page;
  std::vector<char> before(3 * span + page);
  for (std::size_t i = 0; i < before.size(); ++i) {
    before[i] = static_cast<char>(i * 7 % 251);
  }
  std::vector<char> pool(before.size());
  char* const start = pool.data() + (page - address(pool.data()) % page);

  for (const placement& p : placements) {
    SCOPED_TRACE(p.name);
    char* source = start + (p.destination_first ? span : 0) + p.source_offset;
    // Whole pages apart plus the distance, with at least a page between.
    char* destination =
        p.destination_first ? start + p.source_offset + p.distance : source + span + p.distance;
    ASSERT_EQ((address(destination) - address(source)) % page, p.distance);
    const auto from = static_cast<std::size_t>(source - pool.data());
    const auto to = static_cast<std::size_t>(destination - pool.data());

    for (std::size_t n : lengths) {
      SCOPED_TRACE(n);
      pool = before;
      lexiweft::internal::copy_bytes(destination, source, n);

      const auto at = [&](std::size_t i) { return pool.begin() + static_cast<std::ptrdiff_t>(i); };
      const auto was = [&](std::size_t i) {
        return before.begin() + static_cast<std::ptrdiff_t>(i);
      };
      EXPECT_TRUE(std::equal(at(to), at(to + n), was(from))) << "the copy differs";
      EXPECT_TRUE(std::equal(pool.begin(), at(to), before.begin())) << "written before it";
      EXPECT_TRUE(std::equal(at(to + n), pool.end(), was(to + n))) << "written after it";
    }
  }
}

}  // namespace
