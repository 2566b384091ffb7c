// SPDX-License-Identifier: MIT
// Construction, assignment, destruction and the accessors.

#include <algorithm>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

char string::moved_from_buffer_[1] = {'\0'};

namespace {

[[noreturn]] void throw_too_long() {
  throw std::length_error("lexiweft::string: contents longer than string::max_length");
}

// A multiplier or count below 1 makes no copies.
std::size_t copies_of(int count) noexcept {
  return count < 1 ? 0 : static_cast<std::size_t>(count);
}

}  // namespace

void check_length(std::size_t length) {
  if (length > static_cast<std::size_t>(string::max_length)) {
    throw_too_long();
  }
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

char* allocate(std::size_t length) {
  check_length(length);
  char* buffer = new char[length + 1];
  buffer[length] = '\0';
  return buffer;
}

void fill_by_repetition(char* buffer, std::size_t length, std::size_t total) noexcept {
  std::size_t filled = length;
  while (filled < total) {
    const std::size_t chunk = std::min(filled, total - filled);
    std::memcpy(buffer + filled, buffer, chunk);
    filled += chunk;
  }
}

char* repeated(const char* source, std::size_t length, std::size_t copies) {
  const std::size_t total = checked_product(length, copies);
  char* buffer = allocate(total);
  if (total != 0) {
    std::memcpy(buffer, source, length);
    fill_by_repetition(buffer, length, total);
  }
  return buffer;
}

void buffer_access::replace(string& s, char* buffer) noexcept {
  char* old = s.buffer_;
  s.buffer_ = buffer;
  string::release(old);
}

string buffer_access::copy_of(const char* bytes, std::size_t length) {
  char* buffer = allocate(length);
  std::memcpy(buffer, bytes, length);
  return adopt(buffer);
}

string::string(adopt_tag /*unused*/, char* buffer) noexcept : buffer_(buffer) {}

string::string() : buffer_(allocate(0)) {}

string::string(char c, int count) : buffer_(allocate(copies_of(count))) {
  std::memset(buffer_, c, copies_of(count));
}

string::string(const char* text, int multiplier)
    : buffer_(repeated(text, text_length(text), copies_of(multiplier))) {}

string::string(const string& source, int multiplier)
    : buffer_(repeated(source.buffer_, std::strlen(source.buffer_), copies_of(multiplier))) {}

// Self-assignment needs no test: the copy is made before the old buffer goes.
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment,cert-oop54-cpp)
string& string::operator=(const string& source) { return *this = source.buffer_; }

string& string::operator=(const char* text) {
  // `text` may point into our own buffer, which stays intact until the copy
  // is installed.
  buffer_access::replace(*this, repeated(text, text_length(text), 1));
  return *this;
}

string& string::operator=(char c) {
  char* buffer = allocate(1);
  buffer[0] = c;
  buffer_access::replace(*this, buffer);
  return *this;
}

int string::len() const noexcept { return static_cast<int>(std::strlen(buffer_)); }

const char* string::operator()() const noexcept { return buffer_; }

const char* string::operator()(int pos) const noexcept {
  if (pos <= 0) {
    return buffer_;
  }
  // Look no further than `pos`: the contents may be much longer.
  const void* nul = std::memchr(buffer_, '\0', static_cast<std::size_t>(pos));
  return nul != nullptr ? static_cast<const char*>(nul) : buffer_ + pos;
}

char string::operator[](int pos) const noexcept { return pos < 0 ? '\0' : *(*this)(pos); }

const char* string::c_str() const noexcept { return buffer_; }

std::string_view string::view() const noexcept { return buffer_; }

const char* string::begin() const noexcept { return buffer_; }

const char* string::end() const noexcept { return buffer_ + std::strlen(buffer_); }

std::ostream& operator<<(std::ostream& out, const string& s) {
  const std::string_view contents = s.view();
  return out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

}  // namespace lexiweft
