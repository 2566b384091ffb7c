// SPDX-License-Identifier: MIT
// index, split and gsub.

#include <memory>
#include <string>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "measure.hpp"
#include "std_ways.hpp"

namespace {

// Prose with the needle as its last bytes. The needle starts with a common
// letter, so the search stops at many false starts on the way.
constexpr const char* needle = "needles";

std::string haystack(std::size_t n) {
  const std::string tail(needle);
  return bench::prose(n - tail.size()) + tail;
}

void index_lexiweft(benchmark::State& state) {
  const lexiweft::string subject(haystack(bench::size_of(state)).c_str());
  const lexiweft::string pattern(needle);
  bench::measure(state, [&] { return index(subject, pattern); });
}

void index_std(benchmark::State& state) {
  const std::string subject = haystack(bench::size_of(state));
  const std::string pattern(needle);
  bench::measure(state, [&] { return subject.find(pattern); });
}

// Fields of 2 to 12 bytes cut at each comma: pieces proportional to n,
// most of them short enough for std::string to keep in place.
void split_lexiweft(benchmark::State& state) {
  const lexiweft::string subject(bench::fields(bench::size_of(state)).c_str());
  const lexiweft::string delimiter(",");
  int pieces = 0;
  bench::measure(state, [&] {
    lexiweft::string* array = nullptr;
    pieces = split(subject, array, delimiter);
    return std::unique_ptr<lexiweft::string[]>(array);
  });
  state.counters["pieces"] = pieces;
}

void split_std(benchmark::State& state) {
  const std::string subject = bench::fields(bench::size_of(state));
  std::size_t pieces = 0;
  bench::measure(state, [&] {
    auto array = bench::split(subject, ",");
    pieces = array.size();
    return array;
  });
  state.counters["pieces"] = static_cast<double>(pieces);
}

// Every comma becomes two semicolons: replacements proportional to n, and
// a result longer than the subject. No limit, so that the count of
// replacements is n's alone.
void gsub_lexiweft(benchmark::State& state) {
  const lexiweft::string base(bench::fields(bench::size_of(state)).c_str());
  const lexiweft::string pattern(",");
  const lexiweft::string replacement(";;");
  bench::measure(
      state, [&] { return lexiweft::string(base); },
      [&](lexiweft::string& subject) { return gsub(pattern, replacement, subject, 0); });
}

void gsub_std(benchmark::State& state) {
  const std::string base = bench::fields(bench::size_of(state));
  bench::measure(
      state, [&] { return std::string(base); },
      [&](std::string& subject) { return bench::replace_all(subject, ",", ";;"); });
}

}  // namespace

BENCHMARK(index_lexiweft)->Name("index/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(index_std)->Name("index/std")->Apply(bench::at_compared_sizes);
BENCHMARK(split_lexiweft)->Name("split/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(split_std)->Name("split/std")->Apply(bench::at_compared_sizes);
BENCHMARK(gsub_lexiweft)->Name("gsub/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(gsub_std)->Name("gsub/std")->Apply(bench::at_compared_sizes);

BENCHMARK(split_lexiweft)->Name("growth_split/lexiweft")->Apply(bench::at_growth_sizes);
BENCHMARK(split_std)->Name("growth_split/std")->Apply(bench::at_growth_sizes);
BENCHMARK(gsub_lexiweft)->Name("growth_gsub/lexiweft")->Apply(bench::at_growth_sizes);
BENCHMARK(gsub_std)->Name("growth_gsub/std")->Apply(bench::at_growth_sizes);
