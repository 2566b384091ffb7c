// SPDX-License-Identifier: MIT
// The libFuzzer entry point, around the program that the corpus replay test
// runs too.

#include <cstddef>
#include <cstdint>

#include "differential_program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz::run_program(data, size);
  return 0;
}
