// SPDX-License-Identifier: MIT
// The libFuzzer entry point; the corpus replay test calls the same function.

#include <cstddef>
#include <cstdint>

#include "differential_program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::run_program(data, size);
  return 0;
}
