// SPDX-License-Identifier: MIT
// Equality and order. Operands are equal, or differ only in their last
// byte, so every comparison reads all n bytes.

#include <string>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "limits.hpp"
#include "measure.hpp"

namespace {

// `text` with its last byte raised, so that it orders after `text`.
std::string successor(std::string text) {
  // Works on its own copy, so the caller's string is unchanged. The length stays the same and only
  // the last byte differs: "abc" becomes "abd". The text must not be empty, since back() needs a
  // last byte.
  ++text.back();
  return text;
}

void equal_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const lexiweft::string lhs(text.c_str());
  const lexiweft::string rhs(text.c_str());
  bench::measure(state, [&] { return lhs == rhs; });
}

void equal_std(benchmark::State& state) {
  const std::string lhs = bench::prose(bench::size_of(state));
  // A copy has its own buffer, so the comparison reads two blocks of memory.
  const std::string rhs = lhs;
  bench::measure(state, [&] { return lhs == rhs; });
}

void equal_text_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const lexiweft::string lhs(text.c_str());
  const char* rhs = text.c_str();
  bench::measure(state, [&] { return lhs == rhs; });
}

void equal_text_std(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const std::string lhs = text;
  // Points into text, not into lhs, so two separate buffers are compared; the operator has to find
  // the end of rhs itself.
  const char* rhs = text.c_str();
  bench::measure(state, [&] { return lhs == rhs; });
}

void less_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const lexiweft::string lhs(text.c_str());
  // The temporary from successor lives until the end of this declaration, long enough for the
  // constructor to read it.
  const lexiweft::string rhs(successor(text).c_str());
  bench::measure(state, [&] { return lhs < rhs; });
}

void less_std(benchmark::State& state) {
  const std::string lhs = bench::prose(bench::size_of(state));
  const std::string rhs = successor(lhs);
  bench::measure(state, [&] { return lhs < rhs; });
}

void less_text_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  // Needs a name, unlike the temporary in less_lexiweft: rhs points into it and is read on each
  // call of the callable.
  const std::string later = successor(text);
  const lexiweft::string lhs(text.c_str());
  const char* rhs = later.c_str();
  bench::measure(state, [&] { return lhs < rhs; });
}

void less_text_std(benchmark::State& state) {
  const std::string lhs = bench::prose(bench::size_of(state));
  const std::string later = successor(lhs);
  const char* rhs = later.c_str();
  bench::measure(state, [&] { return lhs < rhs; });
}

// Hands bench::compare_limit the n bytes that each comparison reads.
void compare_limit(benchmark::State& state) { bench::compare_limit(state, bench::size_of(state)); }

}  // namespace

BENCHMARK(equal_lexiweft)->Name("equal/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(equal_std)->Name("equal/std")->Apply(bench::at_compared_sizes);
// One limit serves all four groups, equality and order alike, because operands of the same n are
// read to the end in each.
BENCHMARK(compare_limit)->Name("equal/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(equal_text_lexiweft)->Name("equal_text/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(equal_text_std)->Name("equal_text/std")->Apply(bench::at_compared_sizes);
BENCHMARK(compare_limit)->Name("equal_text/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(less_lexiweft)->Name("less/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(less_std)->Name("less/std")->Apply(bench::at_compared_sizes);
BENCHMARK(compare_limit)->Name("less/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(less_text_lexiweft)->Name("less_text/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(less_text_std)->Name("less_text/std")->Apply(bench::at_compared_sizes);
BENCHMARK(compare_limit)->Name("less_text/limit")->Apply(bench::at_compared_sizes);
