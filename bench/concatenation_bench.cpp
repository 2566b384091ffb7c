// SPDX-License-Identifier: MIT
// Appending, joining and repetition with the operators.
//
// The appends start each iteration from a fresh copy of an n-byte string
// on both sides; a std::string copy has no spare capacity either, so both
// sides reallocate and copy, which is the work being compared.

#include <string>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "measure.hpp"
#include "std_ways.hpp"

namespace {

// The first callable makes the string, the second appends to it. Appending to one lasting string
// instead would make it a byte longer each time, so that later iterations copied more than n
// bytes.
void append_char_lexiweft(benchmark::State& state) {
  const lexiweft::string base(bench::prose(bench::size_of(state)).c_str());
  bench::measure(
      state, [&] { return lexiweft::string(base); }, [](lexiweft::string& s) { s += '.'; });
}

void append_char_std(benchmark::State& state) {
  const std::string base = bench::prose(bench::size_of(state));
  bench::measure(
      state, [&] { return std::string(base); }, [](std::string& s) { s += '.'; });
}

void append_text_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const char* tail = text.c_str();
  // base holds the same n bytes as tail, so each append doubles the length. tail stays valid
  // because text outlives the measurement.
  const lexiweft::string base(tail);
  bench::measure(
      state, [&] { return lexiweft::string(base); }, [&](lexiweft::string& s) { s += tail; });
}

void append_text_std(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const char* tail = text.c_str();
  const std::string base = text;
  bench::measure(
      state, [&] { return std::string(base); }, [&](std::string& s) { s += tail; });
}

void append_string_lexiweft(benchmark::State& state) {
  const lexiweft::string base(bench::prose(bench::size_of(state)).c_str());
  // A separate object, so the operand of += is neither the string being changed nor the one it was
  // copied from.
  const lexiweft::string other(base);
  bench::measure(
      state, [&] { return lexiweft::string(base); }, [&](lexiweft::string& s) { s += other; });
}

void append_string_std(benchmark::State& state) {
  const std::string base = bench::prose(bench::size_of(state));
  const std::string other = base;
  bench::measure(
      state, [&] { return std::string(base); }, [&](std::string& s) { s += other; });
}

// The joins take two n-byte operands.
void join_string_text_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const lexiweft::string lhs(text.c_str());
  const char* rhs = text.c_str();
  // The result is a new string of 2n bytes and both operands are left as they were, so no fresh
  // copy is needed and the one-callable form of measure is enough.
  bench::measure(state, [&] { return lhs + rhs; });
}

void join_string_text_std(benchmark::State& state) {
  const std::string lhs = bench::prose(bench::size_of(state));
  // May point into lhs itself, since + on a const string only reads it and writes to a new one.
  const char* rhs = lhs.c_str();
  bench::measure(state, [&] { return lhs + rhs; });
}

void join_text_string_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const char* lhs = text.c_str();
  const lexiweft::string rhs(text.c_str());
  bench::measure(state, [&] { return lhs + rhs; });
}

void join_text_string_std(benchmark::State& state) {
  const std::string rhs = bench::prose(bench::size_of(state));
  // Points into rhs, which + leaves unchanged.
  const char* lhs = rhs.c_str();
  bench::measure(state, [&] { return lhs + rhs; });
}

void join_string_string_lexiweft(benchmark::State& state) {
  const lexiweft::string lhs(bench::prose(bench::size_of(state)).c_str());
  // A copy, so the operands are two objects with equal contents.
  const lexiweft::string rhs(lhs);
  bench::measure(state, [&] { return lhs + rhs; });
}

void join_string_string_std(benchmark::State& state) {
  const std::string lhs = bench::prose(bench::size_of(state));
  const std::string rhs = lhs;
  bench::measure(state, [&] { return lhs + rhs; });
}

void times_lexiweft(benchmark::State& state) {
  // The repeated unit stays the same at every size; n enters only through the number of copies.
  const int copies = bench::unit_copies(bench::size_of(state));
  const lexiweft::string source(bench::unit);
  // source is const and * makes a new string, so every call starts from the same unit.
  bench::measure(state, [&] { return source * copies; });
}

void times_std(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const std::string source(bench::unit);
  // std::string has no *, so bench::repeated does the work; the size goes along with the pointer,
  // and the text need not be measured again.
  bench::measure(state, [&] { return bench::repeated(source.data(), source.size(), copies); });
}

void times_assign_lexiweft(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const lexiweft::string source(bench::unit);
  // *= changes its operand, so it needs a fresh copy of the unit each time. With 3 copies a
  // lasting string would hold 3, 9 and then 27 units.
  bench::measure(
      state, [&] { return lexiweft::string(source); }, [&](lexiweft::string& s) { s *= copies; });
}

void times_assign_std(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const std::string source(bench::unit);
  // Repeating in place changes the string, as *= does, and so also starts from a fresh copy.
  bench::measure(
      state, [&] { return std::string(source); },
      [&](std::string& s) { bench::repeat_in_place(s, copies); });
}

}  // namespace

// Both sides of a group use the same sizes, so entries whose names differ only after the slash can
// be set against each other. There are no limit entries here.
BENCHMARK(append_char_lexiweft)->Name("append_char/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(append_char_std)->Name("append_char/std")->Apply(bench::at_compared_sizes);
BENCHMARK(append_text_lexiweft)->Name("append_text/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(append_text_std)->Name("append_text/std")->Apply(bench::at_compared_sizes);
BENCHMARK(append_string_lexiweft)->Name("append_string/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(append_string_std)->Name("append_string/std")->Apply(bench::at_compared_sizes);
BENCHMARK(join_string_text_lexiweft)
    ->Name("join_string_text/lexiweft")
    ->Apply(bench::at_compared_sizes);
BENCHMARK(join_string_text_std)->Name("join_string_text/std")->Apply(bench::at_compared_sizes);
BENCHMARK(join_text_string_lexiweft)
    ->Name("join_text_string/lexiweft")
    ->Apply(bench::at_compared_sizes);
BENCHMARK(join_text_string_std)->Name("join_text_string/std")->Apply(bench::at_compared_sizes);
BENCHMARK(join_string_string_lexiweft)
    ->Name("join_string_string/lexiweft")
    ->Apply(bench::at_compared_sizes);
BENCHMARK(join_string_string_std)->Name("join_string_string/std")->Apply(bench::at_compared_sizes);
BENCHMARK(times_lexiweft)->Name("times/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(times_std)->Name("times/std")->Apply(bench::at_compared_sizes);
BENCHMARK(times_assign_lexiweft)->Name("times_assign/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(times_assign_std)->Name("times_assign/std")->Apply(bench::at_compared_sizes);

// The same functions again at the growth sizes. Only repetition is registered here, not the
// appends and joins.
BENCHMARK(times_lexiweft)->Name("growth_times/lexiweft")->Apply(bench::at_growth_sizes);
BENCHMARK(times_std)->Name("growth_times/std")->Apply(bench::at_growth_sizes);
BENCHMARK(times_assign_lexiweft)
    ->Name("growth_times_assign/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(times_assign_std)->Name("growth_times_assign/std")->Apply(bench::at_growth_sizes);
