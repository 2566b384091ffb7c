// SPDX-License-Identifier: MIT
// Where the key decoder's bytes come from: a terminal, a pipe or a file,
// read through whatever the platform offers. The decoder needs only two
// kinds of read: one that waits for as long as it takes, and one that gives
// up at a deadline, for the rest of a sequence that has begun.

#ifndef LEXIWEFT_DEMO_BYTE_SOURCE_HPP
#define LEXIWEFT_DEMO_BYTE_SOURCE_HPP

#include <chrono>
#include <cstddef>
#include <optional>

namespace lexiweft_demo {

class byte_source {
 public:
  using deadline = std::chrono::steady_clock::time_point;

  enum class outcome {
    bytes,      // `count` bytes were read
    timed_out,  // the deadline passed before any byte came
    ended,      // end of input, or a read error, which the source keeps
  };

  struct result {
    outcome what = outcome::ended;
    std::size_t count = 0;
  };

  byte_source() = default;
  virtual ~byte_source() = default;
  byte_source(const byte_source&) = delete;
  byte_source& operator=(const byte_source&) = delete;
  byte_source(byte_source&&) = delete;
  byte_source& operator=(byte_source&&) = delete;

  // Reads at least one and at most `capacity` bytes into `buffer`, waiting
  // for them without limit, or until `until` when it is given. Signals do
  // not cut the wait short.
  virtual result read(unsigned char* buffer, std::size_t capacity,
                      std::optional<deadline> until) = 0;
};

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_BYTE_SOURCE_HPP
