// SPDX-License-Identifier: MIT
// The replaced global allocation functions. The standard nothrow forms
// call these, so they are counted too.

#include "allocation_counter.hpp"

#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// glibc maps large blocks afresh and hands freed memory back to the kernel
// by thresholds that move with the history of the process, so that the
// same code could pay for page faults in one benchmark and not in the
// next. Keeping every block in the heap makes each benchmark reuse warm
// memory, and the times show the string code alone.
const bool heap_kept = []() noexcept {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();
#endif

// The benchmarks run on one thread, so a plain counter is exact.
std::size_t allocation_count = 0;

void* counted_allocation(std::size_t size) {
  ++allocation_count;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

}  // namespace

namespace bench {

std::size_t allocations() noexcept { return allocation_count; }

}  // namespace bench

void* operator new(std::size_t size) { return counted_allocation(size); }

void* operator new[](std::size_t size) { return counted_allocation(size); }

void operator delete(void* block) noexcept { std::free(block); }

void operator delete[](void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }

void operator delete[](void* block, std::size_t /*size*/) noexcept { std::free(block); }
