// SPDX-License-Identifier: MIT
// A program's own operator new[] may make strings of its own, as an
// allocation hook or a logger does, while the library is allocating: each
// of them is a whole string, one that owns its buffer, even when the
// allocation is the one of split's array.

#include <gtest/gtest.h>

#include <lexiweft/string.hpp>

#include <cstdlib>
#include <new>
#include <utility>

namespace {

// What the hook saw while it was watching.
struct hook_record {
  int strings_made = 0;
  int strings_without_buffer = 0;
};

thread_local bool watching = false;
thread_local bool in_hook = false;
thread_local hook_record record;

// A string without a buffer shows the text that a moved-from one shows. The
// moved-from string is kept, since the pointer is one that it handed out.
const char* text_of_a_string_without_buffer() {
  static const char* const text = [] {
    static lexiweft::string moved;
    const lexiweft::string taker(std::move(moved));
    // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): its state is the point
    return moved();
  }();
  return text;
}

// Makes a default string, as a hook may, and notes whether it owns a buffer.
void make_a_string_in_the_hook() {
  in_hook = true;
  {
    const lexiweft::string made;
    ++record.strings_made;
    if (made() == text_of_a_string_without_buffer()) {
      ++record.strings_without_buffer;
    }
  }
  in_hook = false;
}

}  // namespace

void* operator new[](std::size_t size) {
  if (watching && !in_hook) {
    make_a_string_in_the_hook();
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { std::free(block); }

namespace {

TEST(AllocationHook, StringsThatItMakesDuringASplitOwnTheirBuffers) {
  text_of_a_string_without_buffer();
  const lexiweft::string subject("a:b::c");
  const lexiweft::string delimiter(":");
  lexiweft::string* array = nullptr;
  watching = true;
  const int count = lexiweft::split(subject, array, delimiter);
  watching = false;
  const hook_record seen = record;
  ASSERT_EQ(count, 4);
  EXPECT_STREQ(array[3](), "c");
  delete[] array;
  EXPECT_GT(seen.strings_made, 0);
  EXPECT_EQ(seen.strings_without_buffer, 0);
}

}  // namespace
