// SPDX-License-Identifier: MIT
// Counts the heap allocations the benchmark binary makes. The binary
// replaces the global operator new, so every allocation of the library and
// of std::string goes through the counter.

#ifndef LEXIWEFT_BENCH_ALLOCATION_COUNTER_HPP
#define LEXIWEFT_BENCH_ALLOCATION_COUNTER_HPP

#include <cstddef>

namespace bench {

// The number of allocations made so far by this process.
std::size_t allocations() noexcept;

}  // namespace bench

#endif  // LEXIWEFT_BENCH_ALLOCATION_COUNTER_HPP
