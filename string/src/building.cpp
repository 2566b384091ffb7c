// SPDX-License-Identifier: MIT
// string_builder: contents appended into room that grows geometrically, and
// handed to a string in an exactly sized buffer; concat of texts, and join
// of an array of strings.
// Everything that allocates or releases a builder's memory is here, inside
// the library, so that a builder made in one module can be used and
// destroyed in any other.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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

// The length of a text, found without a call when it is as short as most
// pieces that are joined.
std::size_t text_length(const char* text) noexcept {
  constexpr std::size_t scanned_inline = 16;
  for (std::size_t i = 0; i < scanned_inline; ++i) {
    if (text[i] == '\0') {
      return i;
    }
  }
  return scanned_inline + std::strlen(text + scanned_inline);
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
      internal::copy_piece(buffer_ + length_, source, n);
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
      internal::copy_piece(buffer_ + length_, part.data(), n);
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
  internal::copy_piece(buffer + length_, bytes, n);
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

string concat(std::initializer_list<const char*> texts) {
  // The lengths of the first texts are kept from measuring to copying;
  // concat(parts...) passes a handful. Any further ones are measured again.
  constexpr std::size_t remembered = 16;
  std::size_t lengths[remembered] = {};
  std::size_t total = 0;
  std::size_t i = 0;
  for (const char* text : texts) {
    const std::size_t n = std::strlen(internal::text_or_empty(text));
    if (i < remembered) {
      lengths[i] = n;
    }
    total = internal::saturating_sum(total, n);
    ++i;
  }
  // Throws std::length_error for a total past string::max_length.
  char* const buffer = internal::allocate(total);
  char* end = buffer;
  i = 0;
  for (const char* text : texts) {
    const char* const source = internal::text_or_empty(text);
    const std::size_t n = i < remembered ? lengths[i] : std::strlen(source);
    internal::copy_bytes(end, source, n);
    end += n;
    ++i;
  }
  return internal::buffer_access::adopt(buffer);
}

string join(const string* first, const string* last, std::string_view separator) {
  const std::size_t count =
      first == nullptr || last <= first ? 0 : static_cast<std::size_t>(last - first);
  if (count == 0) {
    return {};
  }
  const std::string_view between = internal::up_to_nul(separator);
  // The lengths of the first strings are kept from measuring to copying,
  // which is all of them in most joins; any further ones are measured
  // again. No length passes max_length, so 32 bits hold it.
  constexpr std::size_t remembered = 1024;
  std::uint32_t lengths[remembered];
  std::size_t total = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t n = text_length(first[i]());
    if (i < remembered) {
      lengths[i] = static_cast<std::uint32_t>(n);
    }
    total = internal::saturating_sum(total, n);
    if (i != 0) {
      total = internal::saturating_sum(total, between.size());
    }
  }
  // Throws std::length_error for a total past string::max_length.
  char* const buffer = internal::allocate(total);
  char* end = buffer;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) {
      internal::copy_piece(end, between.data(), between.size());
      end += between.size();
    }
    const char* const text = first[i]();
    const std::size_t n = i < remembered ? lengths[i] : text_length(text);
    internal::copy_piece(end, text, n);
    end += n;
  }
  return internal::buffer_access::adopt(buffer);
}

}  // namespace lexiweft
