// SPDX-License-Identifier: MIT
// Construction, assignment, release and the accessors of lexiweft::string,
// and its output to streams.

#include <cstring>
#include <new>
#include <ostream>

#include "buffer.hpp"
#include "legacy_1_1.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

using internal::buffer_access;

namespace {

// A multiplier or count below 1 makes no copies.
std::size_t copies_of(int count) noexcept {
  return count < 1 ? 0 : static_cast<std::size_t>(count);
}

// A new buffer of `copies` copies of `text`, which is not read at all when
// there are none to make.
char* repeated_text(const char* text, int copies) {
  if (copies < 1) {
    return internal::allocate(0);
  }
  const char* source = internal::text_or_empty(text);
  return internal::repeated(source, std::strlen(source), copies_of(copies));
}

// A new buffer holding the bytes of a view up to its first NUL. An empty
// view may have no data at all, which no copy may be given.
char* bytes_up_to_nul(std::string_view bytes) {
  const std::string_view contents = internal::up_to_nul(bytes);
  if (contents.empty()) {
    return internal::allocate(0);
  }
  return internal::copied(contents.data(), contents.size());
}

// How many of the next default constructions on this thread are elements
// of an array that `new_array_without_buffers` is making. Here, beside the
// default constructor, so that the constructor reads it without a call.
// Only the allocation function below sets it, once its block is allocated:
// from then until the array's constructors have taken it back to 0, no
// other code runs, so no other default string can see it.
thread_local std::size_t defaults_without_buffer = 0;

// The buffer of a default-constructed string: a new empty one, or none
// while `new_array_without_buffers` is making its elements.
char* default_buffer() {
  if (defaults_without_buffer > 0) {
    --defaults_without_buffer;
    return nullptr;
  }
  return internal::allocate(0);
}

}  // namespace

namespace internal {

// Selects the allocation function of `new_array_without_buffers`.
struct bufferless_elements {
  std::size_t count;
};

}  // namespace internal

}  // namespace lexiweft

// Takes the block from the global operator new[] (through new_block, which
// also serves a build without exceptions), so that delete[] releases the
// array as any other, and only then arms the count for the
// array's elements. (Allocation functions live in the global namespace.)
// The cleanup form runs only if an element's constructor throws, which
// those that the count steers do not.
void* operator new[](std::size_t size, lexiweft::internal::bufferless_elements elements) {
  void* block = lexiweft::internal::new_block(size);
  lexiweft::defaults_without_buffer = elements.count;
  return block;
}

void operator delete[](void* block, lexiweft::internal::bufferless_elements /*elements*/) noexcept {
  ::operator delete[](block);
}

namespace lexiweft {

// A DLL exports a static data member only from the module that defines it,
// and a caller that binds it to a reference (std::min does) imports it.
// NOLINTNEXTLINE(readability-redundant-declaration)
constexpr int string::max_length;

string* internal::new_array_without_buffers(std::size_t count) {
  return new (bufferless_elements{count}) string[count];
}

string::string() : buffer_(default_buffer()) {}

string::string(char c, int count) : buffer_(internal::allocate(copies_of(count))) {
  std::memset(buffer_, c, copies_of(count));
}

string::string(const char* text, int multiplier) : buffer_(repeated_text(text, multiplier)) {}

string::string(const string& source, int multiplier)
    : buffer_(repeated_text(source(), multiplier)) {}

string::string(std::string_view bytes) : buffer_(bytes_up_to_nul(bytes)) {}

void string::release(const char* buffer) noexcept {
  // A program built against 1.1 moves strings with its own inline code,
  // which leaves 1.1's shared NUL in them.
  if (!internal::is_moved_from_buffer_1_1(buffer)) {
    delete[] buffer;
  }
}

// Self-assignment needs no test: the copy is made before the old buffer goes.
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment,cert-oop54-cpp)
string& string::operator=(const string& source) { return *this = source(); }

string& string::operator=(const char* text) {
  // `text` may point into our own buffer, which stays intact until the copy
  // is installed.
  const char* source = internal::text_or_empty(text);
  buffer_access::replace(*this, internal::copied(source, std::strlen(source)));
  return *this;
}

string& string::operator=(char c) {
  char* buffer = internal::allocate(1);
  buffer[0] = c;
  buffer_access::replace(*this, buffer);
  return *this;
}

// A string_view's output honours the stream's width, fill and adjustment,
// resets the width and sets failbit on a failed write; so does this.
std::ostream& operator<<(std::ostream& out, const string& s) { return out << s.view(); }

}  // namespace lexiweft
