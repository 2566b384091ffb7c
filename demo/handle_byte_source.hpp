// SPDX-License-Identifier: MIT
// A byte source on a Windows handle: a pipe, a file or a device other than
// a console, whose key events are read through the console API instead.

#ifndef LEXIWEFT_DEMO_HANDLE_BYTE_SOURCE_HPP
#define LEXIWEFT_DEMO_HANDLE_BYTE_SOURCE_HPP

#include <memory>

#include "byte_source.hpp"

namespace lexiweft_demo {

class handle_byte_source final : public byte_source {
 public:
  // Reads `handle` (a HANDLE), which stays owned by the caller and open for
  // as long as the process runs.
  explicit handle_byte_source(void* handle);

  // A pipe cannot be waited on with a deadline, so the reads themselves
  // are done by a thread of their own, started at the first read, which
  // reads while the caller waits for bytes and keeps what comes after the
  // caller's deadline for its next read.
  result read(unsigned char* buffer, std::size_t capacity, std::optional<deadline> until) override;

  // The system's error code (GetLastError) of the read that failed and
  // ended the input; 0 while the input has not failed, and when it ended
  // normally.
  [[nodiscard]] unsigned long error() const noexcept;

 private:
  struct shared_state;
  static void read_on_request(const std::shared_ptr<shared_state>& state);

  // Shared with the thread that reads, which outlives the source: at exit
  // it is still waiting, in a read or, once the input has ended, for the
  // process to end.
  std::shared_ptr<shared_state> state_;
  // Without a thread the reads are done in the caller's, and a deadline
  // cannot be kept.
  enum class reader { not_started, own_thread, in_caller } reader_ = reader::not_started;
};

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_HANDLE_BYTE_SOURCE_HPP
