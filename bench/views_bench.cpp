// SPDX-License-Identifier: MIT
// split_view and occurrences, which allocate nothing, beside the lazy views
// of the same pieces and positions that other libraries give.
//
// Every side visits each piece (or position) and adds up what it saw, so
// that no walk can be left out: the pieces' lengths and their number, or
// the positions. "limit" is memchr over the subject for a byte that is not
// there: reading every byte once, as fast as the machine can.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "measure.hpp"

#if LEXIWEFT_BENCH_HAVE_ABSL
#include <absl/strings/str_split.h>
#include <absl/strings/string_view.h>
#endif

namespace {

// What a walk over pieces saw.
struct seen {
  std::size_t pieces = 0;
  std::size_t bytes = 0;
  void add(std::size_t length) {
    ++pieces;
    bytes += length;
  }
};

// Each call walks the next of bench::variety(n) texts of English words, so
// that no row runs on a path the processor has learnt.
template <const std::string_view* Delimiter>
struct views {
  static const std::vector<std::string>& subjects(const benchmark::State& state) {
    return bench::english_texts(bench::size_of(state), *Delimiter);
  }

  static void lexiweft(benchmark::State& state) {
    const std::vector<lexiweft::string> texts = bench::lexiweft_copies(subjects(state));
    bench::in_turn<lexiweft::string> next(texts);
    const std::string delimiter(*Delimiter);
    const lexiweft::string cut(delimiter.c_str());
    bench::measure(state, [&] {
      seen walk;
      for (const std::string_view piece : lexiweft::split_view(next(), cut)) {
        walk.add(piece.size());
      }
      return walk;
    });
  }

  static void std_find(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    const std::string_view cut = *Delimiter;
    bench::measure(state, [&] {
      const std::string_view text = next();
      seen walk;
      std::size_t start = 0;
      for (std::size_t at = text.find(cut); at != std::string_view::npos;
           at = text.find(cut, start)) {
        walk.add(at - start);
        start = at + cut.size();
      }
      walk.add(text.size() - start);
      return walk;
    });
  }

#if LEXIWEFT_BENCH_HAVE_ABSL
  static void absl_split(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    const absl::string_view cut(Delimiter->data(), Delimiter->size());
    bench::measure(state, [&] {
      seen walk;
      for (const absl::string_view piece : absl::StrSplit(absl::string_view(next()), cut)) {
        walk.add(piece.size());
      }
      return walk;
    });
  }
#endif

  static void limit(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    bench::measure(state, [&] {
      const std::string& text = next();
      return std::memchr(text.data(), '#', text.size());
    });
  }
};

constexpr std::string_view comma = ",";
constexpr std::string_view bar = " | ";
using comma_views = views<&comma>;
using bar_views = views<&bar>;

// English words with the word "needle" in place of the bytes at about every
// `Spacing` bytes: densely, as a common word or a delimiter occurs, and
// sparsely, as a word looked for.
constexpr std::string_view needle = "needle";

template <std::uint32_t Spacing>
struct positions {
  static const std::vector<std::string>& subjects(const benchmark::State& state) {
    static std::map<std::size_t, std::vector<std::string>> made;
    return bench::cached(made, bench::size_of(state), [](std::size_t n) {
      std::vector<std::string> texts = bench::english_texts(n, " ");
      std::uint32_t random = 2024;
      for (std::string& text : texts) {
        const auto gap = [&random] {
          random = random * 1103515245U + 12345U;
          return Spacing / 2 + (random >> 16U) % Spacing;
        };
        for (std::size_t at = gap(); at + needle.size() <= n; at += needle.size() + gap()) {
          text.replace(at, needle.size(), needle);
        }
      }
      return texts;
    });
  }

  static void lexiweft(benchmark::State& state) {
    const std::vector<lexiweft::string> texts = bench::lexiweft_copies(subjects(state));
    bench::in_turn<lexiweft::string> next(texts);
    const lexiweft::string pattern(std::string(needle).c_str());
    bench::measure(state, [&] {
      std::size_t sum = 0;
      for (const int at : lexiweft::occurrences(next(), pattern)) {
        sum += static_cast<std::size_t>(at);
      }
      return sum;
    });
  }

  static void std_find(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    bench::measure(state, [&] {
      const std::string_view text = next();
      std::size_t sum = 0;
      for (std::size_t at = text.find(needle); at != std::string_view::npos;
           at = text.find(needle, at + needle.size())) {
        sum += at;
      }
      return sum;
    });
  }

  static void limit(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    bench::measure(state, [&] {
      const std::string& text = next();
      return std::memchr(text.data(), '#', text.size());
    });
  }
};

// A match at about every 25 bytes, and at about every 200.
using dense_positions = positions<20>;
using sparse_positions = positions<200>;

void at_large_sizes(benchmark::internal::Benchmark* b) { b->Arg(4 << 10)->Arg(256 << 10); }

}  // namespace

#define LEXIWEFT_VIEW_BENCHMARKS(name, sides)                                          \
  BENCHMARK(sides::lexiweft)->Name(name "/lexiweft")->Apply(bench::at_compared_sizes); \
  BENCHMARK(sides::std_find)->Name(name "/std")->Apply(bench::at_compared_sizes);      \
  BENCHMARK(sides::limit)->Name(name "/limit")->Apply(bench::at_compared_sizes)

LEXIWEFT_VIEW_BENCHMARKS("split_view", comma_views);
LEXIWEFT_VIEW_BENCHMARKS("split_view_multi", bar_views);
#if LEXIWEFT_BENCH_HAVE_ABSL
BENCHMARK(comma_views::absl_split)->Name("split_view/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(bar_views::absl_split)->Name("split_view_multi/absl")->Apply(bench::at_compared_sizes);
#endif

BENCHMARK(dense_positions::lexiweft)->Name("occurrences/lexiweft")->Apply(at_large_sizes);
BENCHMARK(dense_positions::std_find)->Name("occurrences/std")->Apply(at_large_sizes);
BENCHMARK(dense_positions::limit)->Name("occurrences/limit")->Apply(at_large_sizes);
BENCHMARK(sparse_positions::lexiweft)->Name("occurrences_sparse/lexiweft")->Apply(at_large_sizes);
BENCHMARK(sparse_positions::std_find)->Name("occurrences_sparse/std")->Apply(at_large_sizes);
BENCHMARK(sparse_positions::limit)->Name("occurrences_sparse/limit")->Apply(at_large_sizes);
