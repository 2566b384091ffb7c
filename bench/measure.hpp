// SPDX-License-Identifier: MIT
// The timing loop every benchmark shares, and the sizes they run at.
//
// Benchmarks are named "<operation>/<side>/<bytes>", so that report.py can
// set the sides of each operation side by side. The sides are
//
//   lexiweft  this library;
//   std       std::string and std::string_view, used as well as they allow;
//   absl      abseil, where it is installed;
//   boost     Boost.StringAlgo, where it is installed;
//   strstr    the C library's searches, for index;
//   memmem
//   limit     the bound no implementation can beat: memcpy (or memset) of the
//             bytes an operation writes, memchr or memcmp over the bytes it
//             must read, into and out of buffers that are already there.
//
// Every side but lexiweft and limit is a peer. Growth series are the
// operations whose name starts with "growth_", run at n and 8n.

#ifndef LEXIWEFT_BENCH_MEASURE_HPP
#define LEXIWEFT_BENCH_MEASURE_HPP

#include <benchmark/benchmark.h>

#include <cstddef>
#include <type_traits>

#include "allocation_counter.hpp"

namespace bench {

// The sizes at which the sides are compared: a short text, one that fits
// in a core's L1 cache and one that fits in its L2 cache.
inline void at_compared_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(64)->Arg(4 << 10)->Arg(256 << 10);
}

// The sizes from which glibc copies with `rep movsb`, to the size of the L2
// cache, for the benchmarks of copies at the distances that slow it down.
inline void at_page_aliased_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(4 << 10)->Arg(64 << 10)->Arg(256 << 10);
}

// n and 8n for the growth series; both fit in a core's L2 cache, so the
// factor shows the algorithm rather than the memory hierarchy.
inline void at_growth_sizes(benchmark::internal::Benchmark* b) { b->Arg(16 << 10)->Arg(128 << 10); }

// The byte size a benchmark runs at.
inline std::size_t size_of(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}

// Used where an operation needs no fresh operand.
struct no_operand {};

template <class Operate, class Operand>
void run_once(Operate& operate, Operand& operand) {
  if constexpr (std::is_void_v<decltype(operate(operand))>) {
    operate(operand);
  } else {
    auto result = operate(operand);
    benchmark::DoNotOptimize(result);
  }
  benchmark::DoNotOptimize(operand);
}

// Times `operate(operand)` with a fresh `operand = prepare()` in every
// iteration; operations that change their operand in place (+=, *=, gsub)
// start from the same value each time. Every side of a comparison prepares
// the same way, so the preparation is in all their times alike.
//
// The "allocs" counter is the number of allocations one call of `operate`
// makes, the preparation excluded.
template <class Prepare, class Operate>
void measure(benchmark::State& state, Prepare prepare, Operate operate) {
  {
    auto operand = prepare();
    const std::size_t before = allocations();
    run_once(operate, operand);
    state.counters["allocs"] = static_cast<double>(allocations() - before);
  }
  for (auto _ : state) {
    auto operand = prepare();
    run_once(operate, operand);
  }
}

// Times `operate()`, an operation that reads its inputs only.
template <class Operate>
void measure(benchmark::State& state, Operate operate) {
  measure(
      state, [] { return no_operand{}; }, [&operate](no_operand& /*unused*/) { return operate(); });
}

}  // namespace bench

#endif  // LEXIWEFT_BENCH_MEASURE_HPP
