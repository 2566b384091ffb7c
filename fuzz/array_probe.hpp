// SPDX-License-Identifier: MIT
// Tells how many elements an array made with new[] has, which the language
// does not: this program replaces the global operator new[] and, while
// recording, notes the block that each call hands out. split's contract
// fixes the size of the array it allocates, so the fuzz target checks it
// through this.
//
// Only the array forms are replaced, and they forward to malloc and free, so
// AddressSanitizer still reports a block released with the wrong form of
// delete in either direction.

#ifndef LEXIWEFT_FUZZ_ARRAY_PROBE_HPP
#define LEXIWEFT_FUZZ_ARRAY_PROBE_HPP

#include <cstddef>

namespace fuzz::array_probe {

// Whether the replacement new[] sees the library's arrays. Not where the
// library is a Windows DLL: a DLL's calls to operator new[] are bound to the
// C++ runtime when the DLL is linked, and never reach this program.
#if defined(LEXIWEFT_FUZZ_LIBRARY_IS_DLL)
inline constexpr bool sees_library_arrays = false;
#else
inline constexpr bool sees_library_arrays = true;
#endif

// Forget earlier blocks and note every new[] from now on.
void start();
void stop();

// The number of elements of `element_size` bytes in the live array whose
// first element is at `first`, made by new[] since start(); 0 if no such
// block was noted.
std::size_t elements(const void* first, std::size_t element_size);

}  // namespace fuzz::array_probe

#endif  // LEXIWEFT_FUZZ_ARRAY_PROBE_HPP
