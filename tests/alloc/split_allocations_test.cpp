// SPDX-License-Identifier: MIT
// split allocates its array and one exactly sized buffer for each element,
// and nothing else: no buffer that a piece then replaces, no table for the
// search, no array of another size. The owning split allocates its vector
// once and each piece once, and leaks nothing when an allocation fails.

#include <gtest/gtest.h>

#include <lexiweft/string.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "../repeat.hpp"
#include "failing_allocator.hpp"
#include "reference_model.hpp"

namespace {

using lexiweft::string;
using lexiweft_test::repeat;

// The bytes that `new string[count]` asks for its array, without the
// buffers of its elements.
std::size_t array_bytes(std::size_t count) {
  failing_allocator::tally tally;
  {
    failing_allocator::armed armed(0);
    delete[] new string[count];
    tally = armed.disarm();
  }
  return tally.bytes - count;  // each default-constructed element owns one byte
}

TEST(SplitAllocations, TheArrayAndOneExactBufferPerElement) {
  struct Row {
    const char* name;
    std::string subject;
    std::string delimiter;
  };
  const Row rows[] = {
      {"path", R"(d:\prog\kestro\str)", R"(\)"},
      {"empty subject", "", ":"},
      {"adjacent delimiters", "a::b", ":"},
      {"overlapping delimiters, elements past the pieces", "aaaa", "aa"},
      {"empty delimiter", "abc", ""},
      {"delimiter longer than the subject", "ab", "abc"},
      {"many one-byte delimiters", repeat("ab,cd,,e", 300), ","},
      {"many three-byte delimiters", repeat("ab | c |  | d", 150), " | "},
      {"many overlapping delimiters", repeat("a", 1500), "aa"},
      {"a long delimiter", repeat(repeat("x", 99) + "y", 20), repeat("x", 99) + "y"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const reference::split_result expected = reference::split(row.subject, row.delimiter);
    std::size_t buffers = 0;
    for (const std::string& element : expected.array) {
      buffers += element.size() + 1;
    }
    const std::size_t bytes = array_bytes(expected.array.size()) + buffers;

    const string subject(row.subject.c_str());
    const string delimiter(row.delimiter.c_str());
    string* array = nullptr;
    failing_allocator::tally tally;
    {
      failing_allocator::armed armed(0);
      lexiweft::split(subject, array, delimiter);
      tally = armed.disarm();
    }
    delete[] array;
    EXPECT_EQ(tally.allocations, static_cast<int>(1 + expected.array.size()));
    EXPECT_EQ(tally.bytes, bytes);
    EXPECT_EQ(tally.live, tally.allocations) << "a block was released again";
  }
}

TEST(SplitAllocations, TheOwningSplitAllocatesItsVectorOnceAndEachPieceOnce) {
  const string subject(repeat("ab,cd,,e", 300).c_str());
  const reference::split_result expected = reference::split(repeat("ab,cd,,e", 300), ",");
  const auto pieces = static_cast<std::size_t>(expected.count);
  failing_allocator::tally tally;
  {
    failing_allocator::armed armed(0);
    { const std::vector<string> result = lexiweft::split(subject, ','); }
    tally = armed.disarm();
  }
  EXPECT_EQ(tally.allocations, static_cast<int>(1 + pieces));
  EXPECT_EQ(tally.live, 0) << "a piece or the vector was not released";
}

TEST(SplitAllocations, TheOwningSplitLeaksNothingWhenAnAllocationFails) {
  // 601 pieces: the first 512 are made before the vector, the rest after.
  const string subject(repeat("ab,c", 600).c_str());
  for (const int fail_at : {1, 2, 256, 512, 513, 514, 600, 602}) {
    SCOPED_TRACE("allocation " + std::to_string(fail_at) + " fails");
    const failing_allocator::failed_run run = failing_allocator::run_failing_at(fail_at, [&] {
      const std::vector<string> result = lexiweft::split(subject, ',');
      (void)result;
    });
    EXPECT_TRUE(run.threw_bad_alloc);
    EXPECT_EQ(run.counts.live, 0);
  }
}

}  // namespace
