// SPDX-License-Identifier: MIT
// Substrings, justification and case conversion.

#include <string>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "measure.hpp"
#include "std_ways.hpp"

namespace {

// Each substring takes half of an n-byte string.
void mid_lexiweft(benchmark::State& state) {
  const int n = static_cast<int>(bench::size_of(state));
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return s.mid(n / 4, n / 2); });
}

void mid_std(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  const std::string s = bench::prose(n);
  bench::measure(state, [&] { return s.substr(n / 4, n / 2); });
}

void left_lexiweft(benchmark::State& state) {
  const int n = static_cast<int>(bench::size_of(state));
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return s.left(n / 2); });
}

void left_std(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  const std::string s = bench::prose(n);
  bench::measure(state, [&] { return s.substr(0, n / 2); });
}

void right_lexiweft(benchmark::State& state) {
  const int n = static_cast<int>(bench::size_of(state));
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return s.right(n / 2); });
}

void right_std(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  const std::string s = bench::prose(n);
  bench::measure(state, [&] { return s.substr(n - n / 2); });
}

void substr_lexiweft(benchmark::State& state) {
  const int n = static_cast<int>(bench::size_of(state));
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return substr(s, n / 4, n / 2); });
}

void substr_std(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  const std::string s = bench::prose(n);
  bench::measure(state, [&] { return s.substr(n / 4, n / 2); });
}

// An n-byte text between blanks, centred in a field 16 columns wider.
std::string padded_prose(std::size_t n) { return " \t " + bench::prose(n) + "\r\n"; }

void justify_lexiweft(benchmark::State& state) {
  const int width = static_cast<int>(bench::size_of(state)) + 16;
  const lexiweft::string s(padded_prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return s.justify(lexiweft::CENTER_JUSTIFY, width); });
}

void justify_std(benchmark::State& state) {
  const std::size_t width = bench::size_of(state) + 16;
  const std::string s = padded_prose(bench::size_of(state));
  bench::measure(state, [&] { return bench::centred(s, width); });
}

// The member converts in place, so every iteration after the first finds
// the letters already upper case; so does the std::string side.
void toupper_member_lexiweft(benchmark::State& state) {
  lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { s.toupper(); });
}

void toupper_member_std(benchmark::State& state) {
  std::string s = bench::prose(bench::size_of(state));
  bench::measure(state, [&] { bench::to_upper_ascii(s); });
}

void toupper_free_lexiweft(benchmark::State& state) {
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return toupper(s); });
}

void toupper_free_std(benchmark::State& state) {
  const std::string s = bench::prose(bench::size_of(state));
  bench::measure(state, [&] {
    std::string copy(s);
    bench::to_upper_ascii(copy);
    return copy;
  });
}

}  // namespace

BENCHMARK(mid_lexiweft)->Name("mid/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(mid_std)->Name("mid/std")->Apply(bench::at_compared_sizes);
BENCHMARK(left_lexiweft)->Name("left/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(left_std)->Name("left/std")->Apply(bench::at_compared_sizes);
BENCHMARK(right_lexiweft)->Name("right/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(right_std)->Name("right/std")->Apply(bench::at_compared_sizes);
BENCHMARK(substr_lexiweft)->Name("substr/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(substr_std)->Name("substr/std")->Apply(bench::at_compared_sizes);
BENCHMARK(justify_lexiweft)->Name("justify/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(justify_std)->Name("justify/std")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_member_lexiweft)
    ->Name("toupper_member/lexiweft")
    ->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_member_std)->Name("toupper_member/std")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_free_lexiweft)->Name("toupper_free/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_free_std)->Name("toupper_free/std")->Apply(bench::at_compared_sizes);

BENCHMARK(toupper_member_lexiweft)
    ->Name("growth_toupper_member/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(toupper_member_std)->Name("growth_toupper_member/std")->Apply(bench::at_growth_sizes);
