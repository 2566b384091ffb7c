// SPDX-License-Identifier: MIT
// Copying, construction from a text and the repetition constructors.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "limits.hpp"
#include "measure.hpp"
#include "std_ways.hpp"

namespace {

void copy_lexiweft(benchmark::State& state) {
  const lexiweft::string source(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return lexiweft::string(source); });
}

void copy_std(benchmark::State& state) {
  const std::string source = bench::prose(bench::size_of(state));
  bench::measure(state, [&] { return std::string(source); });
}

void copy_limit(benchmark::State& state) { bench::copy_limit(state, bench::size_of(state)); }

// A string of a multiple of 4 KiB takes a heap block 16 bytes longer, so
// its copy, placed in the block that follows, starts 16 bytes past the
// source modulo the page: the distance at which some processors copy many
// times slower with `rep movsb`. The counter "page_distance" shows where
// the copy landed; the limit side copies at a harmless distance.
template <class String>
void copy_page_aliased(benchmark::State& state) {
  const String source(bench::prose(bench::size_of(state)).c_str());
  {
    const String copy(source);
    const auto distance = reinterpret_cast<std::uintptr_t>(copy.c_str()) -
                          reinterpret_cast<std::uintptr_t>(source.c_str());
    state.counters["page_distance"] = static_cast<double>(distance % 4096);
  }
  bench::measure(state, [&] { return String(source); });
}

// A move there and back: the buffer changes hands, nothing is copied or
// allocated, whatever the size.
void move_lexiweft(benchmark::State& state) {
  lexiweft::string source(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] {
    lexiweft::string moved(std::move(source));
    source = std::move(moved);
  });
}

void move_std(benchmark::State& state) {
  std::string source = bench::prose(bench::size_of(state));
  bench::measure(state, [&] {
    std::string moved(std::move(source));
    source = std::move(moved);
  });
}

// Both sides measure the text first.
void from_text_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const char* contents = text.c_str();
  bench::measure(state, [&] { return lexiweft::string(contents); });
}

void from_text_std(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const char* contents = text.c_str();
  bench::measure(state, [&] { return std::string(contents); });
}

void repeat_char_lexiweft(benchmark::State& state) {
  const int count = static_cast<int>(bench::size_of(state));
  bench::measure(state, [&] { return lexiweft::string('-', count); });
}

void repeat_char_std(benchmark::State& state) {
  const std::size_t count = bench::size_of(state);
  bench::measure(state, [&] { return std::string(count, '-'); });
}

// Repetition can copy from what it has just written, so its bound is not a
// copy from elsewhere but writing the n bytes at all.
void fill_limit(benchmark::State& state) { bench::fill_limit(state, bench::size_of(state)); }

void repeat_text_lexiweft(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const char* text = bench::unit;
  bench::measure(state, [&] { return lexiweft::string(text, copies); });
}

void repeat_text_std(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const char* text = bench::unit;
  bench::measure(state, [&] { return bench::repeated(text, std::strlen(text), copies); });
}

void repeat_string_lexiweft(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const lexiweft::string source(bench::unit);
  bench::measure(state, [&] { return lexiweft::string(source, copies); });
}

void repeat_string_std(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const std::string source(bench::unit);
  bench::measure(state, [&] { return bench::repeated(source.data(), source.size(), copies); });
}

}  // namespace

BENCHMARK(copy_lexiweft)->Name("copy/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(copy_std)->Name("copy/std")->Apply(bench::at_compared_sizes);
BENCHMARK(copy_limit)->Name("copy/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(copy_page_aliased<lexiweft::string>)
    ->Name("copy_page_aliased/lexiweft")
    ->Arg(4 << 10)
    ->Arg(64 << 10)
    ->Arg(256 << 10);
BENCHMARK(copy_page_aliased<std::string>)
    ->Name("copy_page_aliased/std")
    ->Arg(4 << 10)
    ->Arg(64 << 10)
    ->Arg(256 << 10);
BENCHMARK(copy_limit)->Name("copy_page_aliased/limit")->Arg(4 << 10)->Arg(64 << 10)->Arg(256 << 10);
BENCHMARK(move_lexiweft)->Name("move/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(move_std)->Name("move/std")->Apply(bench::at_compared_sizes);
BENCHMARK(from_text_lexiweft)->Name("from_text/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(from_text_std)->Name("from_text/std")->Apply(bench::at_compared_sizes);
BENCHMARK(copy_limit)->Name("from_text/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(repeat_char_lexiweft)->Name("repeat_char/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(repeat_char_std)->Name("repeat_char/std")->Apply(bench::at_compared_sizes);
BENCHMARK(fill_limit)->Name("repeat_char/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(repeat_text_lexiweft)->Name("repeat_text/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(repeat_text_std)->Name("repeat_text/std")->Apply(bench::at_compared_sizes);
BENCHMARK(fill_limit)->Name("repeat_text/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(repeat_string_lexiweft)->Name("repeat_string/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(repeat_string_std)->Name("repeat_string/std")->Apply(bench::at_compared_sizes);
BENCHMARK(fill_limit)->Name("repeat_string/limit")->Apply(bench::at_compared_sizes);

BENCHMARK(repeat_text_lexiweft)->Name("growth_repeat_text/lexiweft")->Apply(bench::at_growth_sizes);
BENCHMARK(repeat_text_std)->Name("growth_repeat_text/std")->Apply(bench::at_growth_sizes);
BENCHMARK(repeat_string_lexiweft)
    ->Name("growth_repeat_string/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(repeat_string_std)->Name("growth_repeat_string/std")->Apply(bench::at_growth_sizes);
