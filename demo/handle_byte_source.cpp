// SPDX-License-Identifier: MIT
#include "handle_byte_source.hpp"

#include "windows_api.hpp"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace lexiweft_demo {

namespace {

// Bounds a single ReadFile and sizes both the thread's chunk and the shared buffer, so the result
// of one read fits there whole.
constexpr std::size_t chunk_size = 256;

struct one_read {
  std::size_t count = 0;  // 0: the input has ended
  DWORD error = 0;        // why it ended, when it failed
};

// Cutting the request to chunk_size before the cast keeps it within a DWORD: a capacity of 4096
// asks for 256 bytes.
one_read read_handle(HANDLE handle, unsigned char* buffer, std::size_t capacity) {
  DWORD count = 0;
  const auto asked = static_cast<DWORD>(std::min<std::size_t>(capacity, chunk_size));
  if (::ReadFile(handle, buffer, asked, &count, nullptr) != 0) {
    // No bytes from a successful read: the end of a file or of a pipe.
    return {count, 0};
  }
  const DWORD error = ::GetLastError();
  // A pipe whose writer has closed it has simply ended.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
    return {0, 0};
  }
  return {0, error};
}

}  // namespace

struct handle_byte_source::shared_state {
  explicit shared_state(HANDLE input) noexcept : handle(input) {}

  HANDLE handle;
  std::mutex lock;
  std::condition_variable changed;
  // Whether the caller waits for bytes: the thread reads only then.
  bool wanted = false;
  // Bytes read and not yet taken.
  std::array<unsigned char, chunk_size> bytes{};
  std::size_t begin = 0;
  std::size_t end = 0;
  bool ended = false;
  DWORD error = 0;
};

// Under Wine, the end of the process kills its other threads, and one that
// is not waiting then (running, or ending by itself) can be stopped inside
// the C library's loader with its lock held: the process then waits for
// that lock on its way out until Wine's server kills it (signal 9), or the
// thread aborts and the process ends with status 1. So the thread runs only
// while the caller waits for it, and once the input has ended it waits for
// the process to end rather than end itself.
void handle_byte_source::read_on_request(const std::shared_ptr<shared_state>& state) {
  std::array<unsigned char, chunk_size> chunk{};
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(state->lock);
      state->changed.wait(hold, [&] { return state->wanted; });
    }
    const one_read got = read_handle(state->handle, chunk.data(), chunk.size());
    std::unique_lock<std::mutex> hold(state->lock);
    state->wanted = false;
    if (got.count == 0) {
      state->ended = true;
      state->error = got.error;
      state->changed.notify_all();
      for (;;) {
        state->changed.wait(hold);
      }
    }
    std::memcpy(state->bytes.data(), chunk.data(), got.count);
    state->begin = 0;
    state->end = got.count;
    state->changed.notify_all();
  }
}

handle_byte_source::handle_byte_source(void* handle)
    : state_(std::make_shared<shared_state>(handle)) {}

unsigned long handle_byte_source::error() const noexcept {
  const std::lock_guard<std::mutex> hold(state_->lock);
  return state_->error;
}

byte_source::result handle_byte_source::read(unsigned char* buffer, std::size_t capacity,
                                             std::optional<deadline> until) {
  if (reader_ == reader::not_started) {
    try {
      std::thread(read_on_request, state_).detach();
      reader_ = reader::own_thread;
    } catch (const std::system_error&) {
      reader_ = reader::in_caller;
    }
  }
  if (reader_ == reader::in_caller) {
    const one_read got = read_handle(state_->handle, buffer, capacity);
    if (got.count == 0) {
      const std::lock_guard<std::mutex> hold(state_->lock);
      state_->error = got.error;
      return {outcome::ended, 0};
    }
    return {outcome::bytes, got.count};
  }

  std::unique_lock<std::mutex> hold(state_->lock);
  if (state_->begin == state_->end && !state_->ended) {
    state_->wanted = true;
    state_->changed.notify_all();
  }
  const auto ready = [this] { return state_->begin < state_->end || state_->ended; };
  if (until) {
    if (!state_->changed.wait_until(hold, *until, ready)) {
      return {outcome::timed_out, 0};
    }
  } else {
    state_->changed.wait(hold, ready);
  }
  if (state_->begin == state_->end) {
    return {outcome::ended, 0};
  }
  const std::size_t count = std::min(capacity, state_->end - state_->begin);
  std::memcpy(buffer, state_->bytes.data() + state_->begin, count);
  state_->begin += count;
  return {outcome::bytes, count};
}

}  // namespace lexiweft_demo
