// SPDX-License-Identifier: MIT
// Internal: the checked sizes, the allocation, copying and hand-over of
// buffers that every other source file builds on.

#include "buffer.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "lexiweft/string.hpp"

namespace lexiweft::internal {

#if LEXIWEFT_WITH_EXCEPTIONS

void fail_too_long() {
  throw std::length_error("lexiweft::string: contents longer than string::max_length");
}

void* new_block(std::size_t size) { return ::operator new[](size); }

#else

namespace {

[[noreturn]] void abort_with(const char* line) noexcept {
  std::fputs(line, stderr);
  std::abort();
}

}  // namespace

void fail_too_long() {
  abort_with("lexiweft::string: std::length_error: contents longer than string::max_length\n");
}

void* new_block(std::size_t size) {
  void* block = ::operator new[](size, std::nothrow);
  if (block == nullptr) {
    abort_with("lexiweft::string: std::bad_alloc: out of memory\n");
  }
  return block;
}

#endif

std::size_t checked_sum(std::size_t a, std::size_t b) {
  check_length(a);
  check_length(b);
  check_length(a + b);  // both are below INT_MAX, so the sum cannot wrap
  return a + b;
}

std::size_t checked_product(std::size_t length, std::size_t count) {
  check_length(length);
  if (length != 0 && count > static_cast<std::size_t>(string::max_length) / length) {
    fail_too_long();
  }
  return length * count;
}

void write_repeated(char* destination, const char* source, std::size_t length,
                    std::size_t copies) noexcept {
  const std::size_t total = length * copies;
  if (total == 0) {
    return;
  }
  copy_bytes(destination, source, length);
  // Each round copies all that is written so far, so the work is linear in
  // the result however many copies there are.
  std::size_t filled = length;
  while (filled < total) {
    const std::size_t chunk = std::min(filled, total - filled);
    copy_bytes(destination + filled, destination, chunk);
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
