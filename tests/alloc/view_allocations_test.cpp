// SPDX-License-Identifier: MIT
// split_view and occurrences allocate nothing: not for their ranges, their
// iterators or copies of them, nor for taking over a string.

#include <gtest/gtest.h>

#include <lexiweft/string.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "failing_allocator.hpp"

namespace {

using lexiweft::string;

std::string csv(std::size_t fields) {
  std::string s;
  for (std::size_t i = 0; i < fields; ++i) {
    s += std::string(1 + i % 15, static_cast<char>('a' + i % 26)) + ",";
  }
  return s;
}

// The bytes of the pieces and the positions, added up, so that the walk
// cannot be left out.
template <class Range>
std::size_t walk(const Range& range) {
  std::size_t total = 0;
  for (auto it = range.begin(); it != range.end(); ++it) {
    const auto copy = it;
    if constexpr (std::is_same_v<decltype(*it), int>) {
      total += static_cast<std::size_t>(*copy);
    } else {
      total += (*copy).size();
    }
  }
  return total;
}

TEST(ViewAllocations, NoneForAnyFormOfSubjectOrPattern) {
  struct Row {
    const char* name;
    std::string subject;
  };
  const Row rows[] = {
      {"empty", ""},
      {"short", "a,b,,c"},
      {"more pieces than a batch", csv(2000)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const string subject(row.subject.c_str());
    const string comma(",");
    string owned(row.subject.c_str());
    string owned_pattern(",");
    std::size_t total = 0;
    failing_allocator::tally tally;
    {
      failing_allocator::armed armed(0);
      total += walk(lexiweft::split_view(subject, ','));
      total += walk(lexiweft::split_view(subject, comma));
      total += walk(lexiweft::split_view(row.subject.c_str(), std::string_view(",b")));
      total += walk(lexiweft::split_view(subject, ""));
      total += walk(lexiweft::split_view(std::move(owned), std::move(owned_pattern)));
      total += walk(lexiweft::occurrences(subject, ','));
      total += walk(lexiweft::occurrences(row.subject.c_str(), "b,"));
      total += walk(lexiweft::occurrences(subject, row.subject));
      tally = armed.disarm();
    }
    EXPECT_EQ(tally.allocations, 0);
    EXPECT_GE(total, row.subject.size());
  }
}

}  // namespace
