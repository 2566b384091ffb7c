// SPDX-License-Identifier: MIT
// Internal: the checked sizes, the allocation, copying and hand-over of
// buffers that every other source file builds on.

#include "buffer.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "lexiweft/string.hpp"

namespace lexiweft::internal {

void throw_too_long() {
  throw std::length_error("lexiweft::string: contents longer than string::max_length");
}

std::size_t checked_sum(std::size_t a, std::size_t b) {
  check_length(a);
  check_length(b);
  check_length(a + b);  // both are below INT_MAX, so the sum cannot wrap
  return a + b;
}

std::size_t checked_product(std::size_t length, std::size_t count) {
  check_length(length);
  if (length != 0 && count > static_cast<std::size_t>(string::max_length) / length) {
    throw_too_long();
  }
  return length * count;
}

void write_repeated(char* destination, const char* source, std::size_t length,
                    std::size_t copies) noexcept {
  const std::size_t total = length * copies;
  if (total == 0) {
    return;
  }
  copy_piece(destination, source, length);
  // Each round copies all that is written so far, so the work is linear in
  // the result however many copies there are.
  std::size_t filled = length;
  while (filled < total) {
    const std::size_t chunk = std::min(filled, total - filled);
    copy_piece(destination + filled, destination, chunk);
    filled += chunk;
  }
}

char* repeated(const char* source, std::size_t length, std::size_t copies) {
  char* buffer = allocate(checked_product(length, copies));
  write_repeated(buffer, source, length, copies);
  return buffer;
}

char* copied(const char* bytes, std::size_t length) {
  char* buffer = allocate(length);
  copy_bytes(buffer, bytes, length);
  return buffer;
}

void buffer_access::replace(string& s, char* buffer) noexcept {
  char* const old = s.buffer_;
  s.buffer_ = buffer;
  if (old != nullptr) {
    string::release(old);
  }
}

}  // namespace lexiweft::internal
