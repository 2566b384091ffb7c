// SPDX-License-Identifier: MIT
// A byte source on a POSIX file descriptor.

#ifndef LEXIWEFT_DEMO_FD_BYTE_SOURCE_HPP
#define LEXIWEFT_DEMO_FD_BYTE_SOURCE_HPP

#include <unistd.h>

#include "byte_source.hpp"

namespace lexiweft_demo {

class fd_byte_source final : public byte_source {
 public:
  // Reads `fd`, which stays owned by the caller. The descriptor may be a
  // terminal, a pipe or a file, blocking or not.
  explicit fd_byte_source(int fd) noexcept : fd_byte_source(fd, -1, nullptr) {}

  // Also watches `wake_fd`, the read end of a non-blocking pipe: whenever
  // bytes arrive on it during a wait, they are drained, `on_wake` is called
  // and the wait goes on. This is how a signal handler gets work done
  // outside the handler while the program waits for a key. A `wake_fd`
  // of -1 watches nothing.
  fd_byte_source(int fd, int wake_fd, void (*on_wake)()) noexcept
      : fd_(fd), is_terminal_(::isatty(fd) != 0), wake_fd_(wake_fd), on_wake_(on_wake) {}

  result read(unsigned char* buffer, std::size_t capacity, std::optional<deadline> until) override;

  // The errno of the read that failed and ended the input; 0 while the
  // input has not failed, and when it ended normally.
  [[nodiscard]] int error() const noexcept { return error_; }

 private:
  // True once `fd_` can be read (or has failed, so that read() reports
  // it); false when `until` passed first.
  bool wait_readable(std::optional<deadline> until);
  void drain_wake_pipe() const noexcept;

  int fd_;
  // Asked once, at the start: a terminal that has hung up answers no more.
  bool is_terminal_;
  int wake_fd_;
  void (*on_wake_)();
  int error_ = 0;
};

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_FD_BYTE_SOURCE_HPP
