// SPDX-License-Identifier: MIT
// string_builder: contents appended into room that grows geometrically, and
// handed to a string in an exactly sized buffer.
// Everything that allocates or releases a builder's memory is here, inside
// the library, so that a builder made in one module can be used and
// destroyed in any other.

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

namespace {

constexpr auto max_length = static_cast<std::size_t>(string::max_length);

// The least room a builder grows to, so that appending a character at a
// time does not reallocate at 1, 2, 4 and 8 bytes.
constexpr std::size_t minimum_room = 16;

// A new buffer with room for `capacity` bytes holding a copy of the
// `length` bytes at `contents`, which may be null when `length` is 0.
char* copied_into_room(const char* contents, std::size_t length, std::size_t capacity) {
  char* const buffer = internal::allocate(capacity);
  if (length != 0) {
    internal::copy_bytes(buffer, contents, length);
  }
  return buffer;
}

}  // namespace

string_builder::string_builder(const string_builder& other)
    : buffer_(other.length_ != 0 ? copied_into_room(other.buffer_, other.length_, other.length_)
                                 : nullptr),
      length_(other.length_),
      capacity_(other.length_) {}

string_builder& string_builder::operator=(const string_builder& other) {
  if (this != &other) {
    *this = string_builder(other);
  }
  return *this;
}

string_builder& string_builder::operator=(string_builder&& other) noexcept {
  if (this != &other) {
    delete[] buffer_;
    buffer_ = std::exchange(other.buffer_, nullptr);
    length_ = std::exchange(other.length_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

string_builder::~string_builder() { delete[] buffer_; }

string_builder& string_builder::append(const string& part) { return append(part()); }

string_builder& string_builder::append(const char* text) {
  const char* const source = internal::text_or_empty(text);
  const std::size_t n = std::strlen(source);
  if (n <= capacity_ - length_) {
    if (n != 0) {
      internal::copy_bytes(buffer_ + length_, source, n);
      length_ += n;
    }
  } else {
    grow_and_append(source, n);
  }
  return *this;
}

string_builder& string_builder::append(char c) {
  if (c == '\0') {
    return *this;
  }
  if (length_ == capacity_) {
    grow_and_append(&c, 1);
  } else {
    buffer_[length_++] = c;
  }
  return *this;
}

string_builder& string_builder::append(std::string_view part) {
  const std::size_t n = internal::up_to_nul(part).size();
  if (n <= capacity_ - length_) {
    if (n != 0) {
      internal::copy_bytes(buffer_ + length_, part.data(), n);
      length_ += n;
    }
  } else {
    grow_and_append(part.data(), n);
  }
  return *this;
}

void string_builder::grow_and_append(const char* bytes, std::size_t n) {
  const std::size_t length = internal::checked_sum(length_, n);
  const std::size_t capacity =
      std::max({length, std::min(2 * capacity_, max_length), minimum_room});
  // The old contents are copied before the old room goes, and the new
  // bytes too, in case they lie in it.
  char* const buffer = copied_into_room(buffer_, length_, capacity);
  internal::copy_bytes(buffer + length_, bytes, n);
  delete[] buffer_;
  buffer_ = buffer;
  length_ = length;
  capacity_ = capacity;
}

void string_builder::reserve(std::size_t n) {
  if (n <= capacity_) {
    return;
  }
  internal::check_length(n);
  char* const buffer = copied_into_room(buffer_, length_, n);
  delete[] buffer_;
  buffer_ = buffer;
  capacity_ = n;
}

string string_builder::str() const& {
  if (length_ == 0) {
    return {};
  }
  return internal::buffer_access::copy_of(buffer_, length_);
}

string string_builder::str() && {
  if (buffer_ == nullptr || length_ != capacity_) {
    string result = str();
    length_ = 0;
    return result;
  }
  // `allocate` made the room one byte larger, for this NUL.
  buffer_[length_] = '\0';
  length_ = 0;
  capacity_ = 0;
  return internal::buffer_access::adopt(std::exchange(buffer_, nullptr));
}

}  // namespace lexiweft
