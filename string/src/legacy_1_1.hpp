// SPDX-License-Identifier: MIT
// What the library keeps for programs built against 1.1: its moved-from
// buffer, which the library must never release (forwarders_1_1.cpp says
// why).

#ifndef LEXIWEFT_SRC_LEGACY_1_1_HPP
#define LEXIWEFT_SRC_LEGACY_1_1_HPP

#include "lexiweft/internal/export.hpp"

namespace lexiweft::internal {

#if LEXIWEFT_KEEPS_1_1_EXPORTS
// 1.1's `lexiweft::string::moved_from_buffer_`. Read through its exported
// name, so that the library compares with the copy that a program built
// against 1.1 may hold of it.
LEXIWEFT_API extern char moved_from_buffer_1_1[1] __asm__(
    "_ZN8lexiweft6string18moved_from_buffer_E");
#endif

// Whether `buffer` is 1.1's moved-from buffer, which no string owns.
inline bool is_moved_from_buffer_1_1(const char* buffer) noexcept {
#if LEXIWEFT_KEEPS_1_1_EXPORTS
  return buffer == moved_from_buffer_1_1;
#else
  static_cast<void>(buffer);
  return false;
#endif
}

}  // namespace lexiweft::internal

#endif  // LEXIWEFT_SRC_LEGACY_1_1_HPP
