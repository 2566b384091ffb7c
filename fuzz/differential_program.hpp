// SPDX-License-Identifier: MIT
// Runs a fuzz input as a program of operations on four string slots, each
// operation on lexiweft::string and on the reference model side by side,
// and aborts with a readable account at the first difference.

#ifndef LEXIWEFT_FUZZ_DIFFERENTIAL_PROGRAM_HPP
#define LEXIWEFT_FUZZ_DIFFERENTIAL_PROGRAM_HPP

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Contents longer than this are reset to "" after each operation, so that
// programs stay fast however they repeat and join.
inline constexpr std::size_t slot_cap = 256;

// Runs the program; false when its last operation read past the end of the
// input, which no program that make_corpus.py writes does.
bool run_program(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz

#endif  // LEXIWEFT_FUZZ_DIFFERENTIAL_PROGRAM_HPP
