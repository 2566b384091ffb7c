// SPDX-License-Identifier: MIT
#include "limits.hpp"

#include <cstdint>
#include <cstring>
#include <string>

#include "inputs.hpp"
#include "measure.hpp"

namespace bench {

namespace {

// Times memcpy, memset, memchr and memcmp through measure, as floors for real string operations.
// The buffers are made before measure is called, so their allocation is neither timed nor counted.
constexpr std::size_t page = 4096;

std::uintptr_t address(const char* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

copy_destination::copy_destination(const char* source, std::size_t size)
    : block_(new char[size + 2 * page]) {
  // With source at offset 100 in its page, wanted is 2148. A block at offset 3000 then shifts by
  // (2148 - 3000 + 4096) % 4096 = 3244 and lands on 2148. The shift stays under one page, so the
  // two spare pages cover it.
  const std::uintptr_t wanted = (address(source) + page / 2) % page;
  start_ = block_.get() + (wanted - address(block_.get()) % page + page) % page;
}

void copy_limit(benchmark::State& state, std::size_t n) {
  const std::string& source = prose(n);
  copy_destination destination(source.data(), n);
  measure(state, [&] {
    std::memcpy(destination.data(), source.data(), n);
    benchmark::ClobberMemory();
  });
}

void fill_limit(benchmark::State& state, std::size_t n) {
  copy_destination destination(nullptr, n);
  measure(state, [&] {
    std::memset(destination.data(), '-', n);
    benchmark::ClobberMemory();
  });
}

void scan_limit(benchmark::State& state, std::size_t n) {
  const std::string& text = prose(n);
  measure(state, [&] { return std::memchr(text.data(), '\n', n); });
}

void compare_limit(benchmark::State& state, std::size_t n) {
  const std::string& lhs = prose(n);
  const std::string rhs = lhs;
  measure(state, [&] { return std::memcmp(lhs.data(), rhs.data(), n); });
}

}  // namespace bench
