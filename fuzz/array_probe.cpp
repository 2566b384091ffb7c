// SPDX-License-Identifier: MIT
#include "array_probe.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace fuzz::array_probe {

namespace {

struct block {
  std::uintptr_t start;
  std::size_t size;
};

// A fixed table: the replacement new[] must not allocate. A split of a
// fuzz-sized subject makes far fewer blocks than this.
std::array<block, 1U << 14> blocks;
std::size_t noted = 0;
bool recording = false;

void* allocate(std::size_t size) {
  void* p = std::malloc(size != 0 ? size : 1);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  if (recording && noted < blocks.size()) {
    blocks[noted++] = {reinterpret_cast<std::uintptr_t>(p), size};
  }
  return p;
}

}  // namespace

void start() {
  noted = 0;
  recording = true;
}

void stop() { recording = false; }

std::size_t elements(const void* first, std::size_t element_size) {
  const auto at = reinterpret_cast<std::uintptr_t>(first);
  // Any block noted after a live one lies elsewhere, so the latest block
  // that holds `first` is the array's own; earlier ones were released.
  for (std::size_t i = noted; i-- > 0;) {
    const block& b = blocks[i];
    if (at >= b.start && at < b.start + b.size) {
      const std::size_t payload = b.size - (at - b.start);
      return payload % element_size == 0 ? payload / element_size : 0;
    }
  }
  return 0;
}

}  // namespace fuzz::array_probe

void* operator new[](std::size_t size) { return fuzz::array_probe::allocate(size); }

void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  try {
    return fuzz::array_probe::allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete[](void* p) noexcept { std::free(p); }

void operator delete[](void* p, std::size_t /*size*/) noexcept { std::free(p); }

void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
