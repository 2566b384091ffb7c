// SPDX-License-Identifier: MIT
// begin() of a temporary range, each of which must not compile: its
// iterator would outlive the range, and with it a subject that the range
// owns. CMakeLists.txt compiles each case alone, chosen by
// LEXIWEFT_TEMPORARY, and once with none chosen, where the range-for and a
// std::views pipe over the same temporaries must compile without a warning.
// The pipe wraps the range in an owning_view (__cpp_lib_ranges 202110),
// which clang before 15 cannot compile from libstdc++ for any range.

#include <cstddef>
#include <string>
#include <string_view>
#if defined(__has_include)
#if __has_include(<version>)
#include <version>
#endif
#endif
#if defined(__cpp_lib_ranges)
#include <ranges>
#endif

#include "lexiweft/string.hpp"

lexiweft::string make();  // only compiled, never linked

int main() {
  using lexiweft::occurrences;
  using lexiweft::split_view;
#if defined(LEXIWEFT_TEMPORARY)
#if LEXIWEFT_TEMPORARY == 1
  const auto first = split_view(make(), ',').begin();
#elif LEXIWEFT_TEMPORARY == 2
  // Nothing here is owned, but the range is still a temporary.
  const lexiweft::string line = make();
  const auto first = split_view(line, ',').begin();
#elif LEXIWEFT_TEMPORARY == 3
  const auto first = split_view(std::string("a,b"), ",").begin();
#elif LEXIWEFT_TEMPORARY == 4
  const auto first = occurrences(make(), "an").begin();
#elif LEXIWEFT_TEMPORARY == 5
  const auto first = occurrences(std::string_view("banana"), 'a').begin();
#endif
  return first == first ? 0 : 1;
#else
  std::size_t total = 0;
  for (const std::string_view piece : split_view(make(), ',')) {
    total += piece.size();
  }
  for (const std::string_view piece : split_view(std::string("a,b"), ",")) {
    total += piece.size();
  }
  for (const int at : occurrences(make(), "an")) {
    total += static_cast<std::size_t>(at);
  }
  const auto range = split_view(make(), ',');
  total += range.begin() == range.end() ? 1 : 0;
#if defined(__cpp_lib_ranges) && __cpp_lib_ranges >= 202110L && \
    !(defined(__clang__) && __clang_major__ < 15 && defined(__GLIBCXX__))
  for (const std::size_t size :
       split_view(make(), ',') | std::views::transform([](auto piece) { return piece.size(); })) {
    total += size;
  }
  for (const int at : occurrences(make(), "an") | std::views::take(2)) {
    total += static_cast<std::size_t>(at);
  }
#endif
  return total == 0 ? 0 : 1;
#endif
}
