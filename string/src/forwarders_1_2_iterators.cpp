// SPDX-License-Identifier: MIT
// The statics of the ranges' iterators that programs built against 1.2
// call, kept as forwarders to the entry points that took their place; the
// other entry points of 1.2 are in forwarders_1_2.cpp.
//
// Lexiweft 1.2's iterators called their library through these statics
// from inline code. A program built against 1.2 holds those calls, so each
// stays exported, within major version 1, and calls its successor in
// lexiweft::internal.
//
// The iterators are an internal template now, under their old names as
// aliases, and an alias has no members; so the statics are declared here,
// in this file alone, as members of classes of the old names that hold
// nothing else and are never used as types. This file includes none of the
// library's headers for that reason, but the one that declares the
// successors.

#include <cstddef>

#include "lexiweft/internal/entry_points.hpp"

namespace lexiweft {

// The classes of 1.2 that held the statics, as far as their names go.
class split_range {
 public:
  class iterator {
   public:
    LEXIWEFT_API static void start_cuts(internal::scan_batch& batch, const char* text,
                                        const char* delimiter, std::size_t length) noexcept;
    LEXIWEFT_API static void continue_cuts(internal::scan_batch& batch,
                                           std::size_t length) noexcept;
  };
};

class occurrence_range {
 public:
  class iterator {
   public:
    LEXIWEFT_API static void start_positions(internal::scan_batch& batch, const char* text,
                                             const char* pattern, std::size_t length);
    LEXIWEFT_API static void continue_positions(internal::scan_batch& batch);
  };
};

void split_range::iterator::start_cuts(internal::scan_batch& batch, const char* text,
                                       const char* delimiter, std::size_t length) noexcept {
  internal::start_cuts(batch, text, delimiter, length);
}

void split_range::iterator::continue_cuts(internal::scan_batch& batch,
                                          std::size_t length) noexcept {
  internal::continue_cuts(batch, length);
}

void occurrence_range::iterator::start_positions(internal::scan_batch& batch, const char* text,
                                                 const char* pattern, std::size_t length) {
  internal::start_positions(batch, text, pattern, length);
}

void occurrence_range::iterator::continue_positions(internal::scan_batch& batch) {
  internal::continue_positions(batch);
}

}  // namespace lexiweft
