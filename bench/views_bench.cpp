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

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "measure.hpp"

#if LEXIWEFT_BENCH_HAVE_ABSL
#include <absl/strings/str_split.h>
#include <absl/strings/string_view.h>
#endif

namespace {

// A fixed sequence of numbers, so that every run and side sees the same
// bytes.
class numbers {
 public:
  std::uint32_t next(std::uint32_t below) {
    state_ = state_ * 1103515245U + 12345U;
    return (state_ >> 16U) % below;
  }

 private:
  std::uint32_t state_ = 2024;
};

// n bytes of fields of 1 to 15 letters, each followed by `delimiter`.
std::string csv(std::size_t n, std::string_view delimiter) {
  numbers random;
  std::string text;
  while (text.size() < n) {
    const std::uint32_t width = 1 + random.next(15);
    for (std::uint32_t i = 0; i < width; ++i) {
      text += static_cast<char>('a' + random.next(26));
    }
    text += delimiter;
  }
  text.resize(n);
  return text;
}

// n bytes of prose with the word "needle" in place of the word at about
// every 200 bytes.
constexpr std::string_view needle = "needle";

std::string prose_with_needles(std::size_t n) {
  numbers random;
  std::string text = bench::prose(n);
  for (std::size_t at = 150 + random.next(100); at + needle.size() <= n;
       at += 150 + random.next(100)) {
    text.replace(at, needle.size(), needle);
  }
  return text;
}

// What a walk over pieces saw.
struct seen {
  std::size_t pieces = 0;
  std::size_t bytes = 0;
  void add(std::size_t length) {
    ++pieces;
    bytes += length;
  }
};

template <const std::string_view* Delimiter>
struct views {
  static const std::string& subject(const benchmark::State& state) {
    static std::map<std::size_t, std::string> made;
    return bench::cached(made, bench::size_of(state),
                         [](std::size_t n) { return csv(n, *Delimiter); });
  }

  static void lexiweft(benchmark::State& state) {
    const lexiweft::string text(subject(state).c_str());
    const std::string delimiter(*Delimiter);
    const lexiweft::string cut(delimiter.c_str());
    bench::measure(state, [&] {
      seen walk;
      for (const std::string_view piece : lexiweft::split_view(text, cut)) {
        walk.add(piece.size());
      }
      return walk;
    });
  }

  static void std_find(benchmark::State& state) {
    const std::string_view text = subject(state);
    const std::string_view cut = *Delimiter;
    bench::measure(state, [&] {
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
    const absl::string_view text(subject(state));
    const absl::string_view cut(Delimiter->data(), Delimiter->size());
    bench::measure(state, [&] {
      seen walk;
      for (const absl::string_view piece : absl::StrSplit(text, cut)) {
        walk.add(piece.size());
      }
      return walk;
    });
  }
#endif

  static void limit(benchmark::State& state) {
    const std::string& text = subject(state);
    bench::measure(state, [&] { return std::memchr(text.data(), '#', text.size()); });
  }
};

constexpr std::string_view comma = ",";
constexpr std::string_view bar = " | ";
using comma_views = views<&comma>;
using bar_views = views<&bar>;

struct positions {
  static const std::string& subject(const benchmark::State& state) {
    static std::map<std::size_t, std::string> made;
    return bench::cached(made, bench::size_of(state), prose_with_needles);
  }

  static void lexiweft(benchmark::State& state) {
    const lexiweft::string text(subject(state).c_str());
    const lexiweft::string pattern(std::string(needle).c_str());
    bench::measure(state, [&] {
      std::size_t sum = 0;
      for (const int at : lexiweft::occurrences(text, pattern)) {
        sum += static_cast<std::size_t>(at);
      }
      return sum;
    });
  }

  static void std_find(benchmark::State& state) {
    const std::string_view text = subject(state);
    bench::measure(state, [&] {
      std::size_t sum = 0;
      for (std::size_t at = text.find(needle); at != std::string_view::npos;
           at = text.find(needle, at + needle.size())) {
        sum += at;
      }
      return sum;
    });
  }

  static void limit(benchmark::State& state) {
    const std::string& text = subject(state);
    bench::measure(state, [&] { return std::memchr(text.data(), '#', text.size()); });
  }
};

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

BENCHMARK(positions::lexiweft)->Name("occurrences/lexiweft")->Apply(at_large_sizes);
BENCHMARK(positions::std_find)->Name("occurrences/std")->Apply(at_large_sizes);
BENCHMARK(positions::limit)->Name("occurrences/limit")->Apply(at_large_sizes);
