// SPDX-License-Identifier: MIT
// The "limit" side: the least work that any implementation of an operation
// must do, done by the C library's block routines on buffers that already
// exist. No allocation, no measuring of texts, no decisions.

#ifndef LEXIWEFT_BENCH_LIMITS_HPP
#define LEXIWEFT_BENCH_LIMITS_HPP

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

namespace bench {

// A buffer of `size` bytes placed half a page away from `source` modulo
// the page, a distance at which no copy routine takes a slow path.
class copy_destination {
 public:
  copy_destination(const char* source, std::size_t size);

  char* data() noexcept { return start_; }

 private:
  std::unique_ptr<char[]> block_;
  char* start_;
};

// Times copying `n` bytes of prose into an existing buffer.
void copy_limit(benchmark::State& state, std::size_t n);

// Times filling `n` bytes of an existing buffer with one value.
void fill_limit(benchmark::State& state, std::size_t n);

// Times reading `n` bytes of prose for a byte that is not there.
void scan_limit(benchmark::State& state, std::size_t n);

// Times comparing two equal `n`-byte buffers.
void compare_limit(benchmark::State& state, std::size_t n);

}  // namespace bench

#endif  // LEXIWEFT_BENCH_LIMITS_HPP
