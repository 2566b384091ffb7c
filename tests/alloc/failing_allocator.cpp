// SPDX-License-Identifier: MIT
#include "failing_allocator.hpp"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace failing_allocator {

namespace {

// A fixed table, since the allocator must not allocate; the operations
// under test make a few dozen blocks at most.
std::array<void*, 4096> blocks;
// The first block_count entries of blocks are the recorded ones; what lies behind them is stale.
int block_count = 0;
bool is_armed = false;
int fail_at = 0;
tally current;

void note_block(void* p) {
  if (block_count < static_cast<int>(blocks.size())) {
    blocks[block_count++] = p;
  }
}

// Fills the gap with the last entry, as order doesn't matter: removing a from a, b, c leaves c, b.
// A block not found counts as foreign.
void forget_block(void* p) {
  for (int i = 0; i < block_count; ++i) {
    if (blocks[i] == p) {
      blocks[i] = blocks[--block_count];
      return;
    }
  }
  ++current.foreign_releases;
}

void* allocate(std::size_t size) {
  if (is_armed) {
    ++current.allocations;
    // The count goes up before this comparison, so it starts at 1 and a fail_at of 0 matches
    // nothing. Later allocations in the span succeed again.
    if (current.allocations == fail_at) {
      current.failed = true;
      current.refused_bytes = size;
      throw std::bad_alloc();
    }
  }
  // malloc(0) may return null, but operator new must return a non-null pointer.
  void* p = std::malloc(size != 0 ? size : 1);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  if (is_armed) {
    note_block(p);
    current.bytes += size;
  }
  return p;
}

void release(void* p) noexcept {
  if (p == nullptr) {
    return;
  }
  if (is_armed) {
    forget_block(p);
  }
  std::free(p);
}

// Turns an injected failure as well as a real one into the null that nothrow new promises.
void* allocate_nothrow(std::size_t size) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// Emptying the table makes blocks from an earlier span foreign to this one.
armed::armed(int fail_at_allocation) {
  current = tally{};
  block_count = 0;
  fail_at = fail_at_allocation;
  is_armed = true;
}

armed::~armed() { disarm(); }

// The live count is taken on the first call only; blocks released afterwards don't lower it.
tally armed::disarm() {
  if (active_) {
    active_ = false;
    is_armed = false;
    current.live = block_count;
  }
  return current;
}

}  // namespace failing_allocator

// All replaced forms share one malloc and free pair, so every new matches every delete.
void* operator new(std::size_t size) { return failing_allocator::allocate(size); }
void* operator new[](std::size_t size) { return failing_allocator::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return failing_allocator::allocate_nothrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return failing_allocator::allocate_nothrow(size);
}
void operator delete(void* p) noexcept { failing_allocator::release(p); }
void operator delete[](void* p) noexcept { failing_allocator::release(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { failing_allocator::release(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { failing_allocator::release(p); }
void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept {
  failing_allocator::release(p);
}
void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept {
  failing_allocator::release(p);
}
