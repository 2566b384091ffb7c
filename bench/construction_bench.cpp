// SPDX-License-Identifier: MIT
// Copying, construction from a text and the repetition constructors.

#include <cstdint>
#include <cstring>
#include <memory>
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

// Construction from a text that lies 16 bytes before the new buffer,
// counted modulo the page: where a copy into the heap block after the
// source's lands, and where some processors copy many times slower with
// `rep movsb`. The text is placed after asking the heap where a buffer of
// this size goes, since the heap's history decides that; the counter
// "page_distance" shows where the buffer landed. The limit side copies at
// a harmless distance.
template <class String>
void from_text_page_aliased(benchmark::State& state) {
  constexpr std::uintptr_t page = 4096;
  constexpr std::uintptr_t distance = 16;
  const auto address = [](const char* p) { return reinterpret_cast<std::uintptr_t>(p); };
  const std::string& text = bench::prose(bench::size_of(state));
  const std::unique_ptr<char[]> pool(new char[text.size() + 1 + 2 * page]);
  const std::uintptr_t lands = address(String(text.c_str()).c_str());
  char* source = pool.get() + (lands - distance - address(pool.get())) % page;
  std::memcpy(source, text.c_str(), text.size() + 1);
  {
    const String made(source);
    state.counters["page_distance"] =
        static_cast<double>((address(made.c_str()) - address(source)) % page);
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
BENCHMARK(move_lexiweft)->Name("move/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(move_std)->Name("move/std")->Apply(bench::at_compared_sizes);
BENCHMARK(from_text_lexiweft)->Name("from_text/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(from_text_std)->Name("from_text/std")->Apply(bench::at_compared_sizes);
BENCHMARK(copy_limit)->Name("from_text/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(from_text_page_aliased<lexiweft::string>)
    ->Name("from_text_page_aliased/lexiweft")
    ->Apply(bench::at_page_aliased_sizes);
BENCHMARK(from_text_page_aliased<std::string>)
    ->Name("from_text_page_aliased/std")
    ->Apply(bench::at_page_aliased_sizes);
BENCHMARK(copy_limit)->Name("from_text_page_aliased/limit")->Apply(bench::at_page_aliased_sizes);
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
