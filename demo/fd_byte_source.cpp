// SPDX-License-Identifier: MIT
#include "fd_byte_source.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace lexiweft_demo {

bool fd_byte_source::wait_readable(std::optional<deadline> until) {
  for (;;) {
    int timeout_ms = -1;
    if (until) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        return false;
      }
      timeout_ms = static_cast<int>(left.count());
    }
    // poll() passes over a negative descriptor, so no wake pipe is no
    // request.
    pollfd requests[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    const int ready = ::poll(requests, 2, timeout_ms);
    if (ready < 0 && errno != EINTR) {
      // Let read() report the failure, so that it ends the input.
      return true;
    }
    if (ready <= 0) {
      continue;
    }
    if (requests[1].revents != 0) {
      drain_wake_pipe();
      on_wake_();
    }
    if (requests[0].revents != 0) {
      return true;
    }
  }
}

void fd_byte_source::drain_wake_pipe() const noexcept {
  unsigned char discarded[64];
  while (::read(wake_fd_, discarded, sizeof discarded) > 0) {
  }
}

byte_source::result fd_byte_source::read(unsigned char* buffer, std::size_t capacity,
                                         std::optional<deadline> until) {
  // A blocking descriptor simply blocks in read(); polling first is needed
  // for the bounded wait, for the wake pipe, and for a non-blocking
  // descriptor, which would otherwise make the loop spin.
  bool poll_first = until.has_value() || wake_fd_ >= 0;
  for (;;) {
    if (poll_first && !wait_readable(until)) {
      return {outcome::timed_out, 0};
    }
    const ssize_t count = ::read(fd_, buffer, capacity);
    if (count > 0) {
      return {outcome::bytes, static_cast<std::size_t>(count)};
    }
    if (count == 0) {
      return {outcome::ended, 0};
    }
    if (errno == EINTR) {
      continue;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      poll_first = true;
      continue;
    }
    // A terminal whose other side has hung up fails reads with EIO until
    // the hang-up is complete, and ends them after: either way the input
    // has ended. Anywhere else EIO is a failure.
    if (errno != EIO || !is_terminal_) {
      error_ = errno;
    }
    return {outcome::ended, 0};
  }
}

}  // namespace lexiweft_demo
