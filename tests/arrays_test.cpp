// SPDX-License-Identifier: MIT
// Arrays of strings are made as C++ makes arrays of any class: with the
// global operator new[], in the caller's own storage by placement new, or
// by an allocation function of the caller's.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace lexiweft_test {

// Hands out pieces of one block, in order, and counts what it handed out.
class arena {
 public:
  void* take(std::size_t size) {
    if (size > sizeof block_ - used_) {
#if defined(__cpp_exceptions)
      throw std::bad_alloc();
#else
      std::abort();
#endif
    }
    void* piece = block_ + used_;
    used_ += (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
             alignof(std::max_align_t);
    return piece;
  }
  [[nodiscard]] bool holds(const void* p) const {
    const auto* byte = static_cast<const unsigned char*>(p);
    return byte >= block_ && byte < block_ + sizeof block_;
  }

 private:
  alignas(std::max_align_t) unsigned char block_[1024] = {};
  std::size_t used_ = 0;
};

}  // namespace lexiweft_test

// An arena's allocation function, as a program declares one for its arrays.
void* operator new[](std::size_t size, lexiweft_test::arena& arena) { return arena.take(size); }
void operator delete[](void* /*block*/, lexiweft_test::arena& /*arena*/) noexcept {}

namespace {

using lexiweft::string;
using lexiweft_test::contents;

constexpr std::size_t count = 3;

// Gives the elements of an array built in place contents, then destroys
// them: the storage is the caller's.
void expect_usable_and_destroy(string* array) {
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(contents(array[i]), "");
    array[i] = std::string(i + 1, 'x').c_str();
  }
  EXPECT_EQ(contents(array[count - 1]), "xxx");
  std::destroy_n(array, count);
}

TEST(StringArrays, PlacementNewBuildsTheArrayInTheStorageGivenAndNoFurther) {
  std::allocator<string> allocator;
  string* room = allocator.allocate(count);
  string* array = new (room) string[count];
  EXPECT_EQ(array, room);
  expect_usable_and_destroy(array);
  allocator.deallocate(room, count);
}

TEST(StringArrays, PlacementNewOnTheStackStaysInItsRoom) {
  alignas(string) unsigned char room[count * sizeof(string)];
  string* array = new (room) string[count];
  EXPECT_EQ(static_cast<void*>(array), static_cast<void*>(room));
  expect_usable_and_destroy(array);
}

TEST(StringArrays, AProgramsOwnAllocationFunctionMakesThem) {
  lexiweft_test::arena arena;
  string* array = new (arena) string[count];
  EXPECT_TRUE(arena.holds(array));
  expect_usable_and_destroy(array);
}

TEST(StringArrays, NothrowNewAndDeleteGiveAndTakeBackAnArray) {
  string* array = new (std::nothrow) string[count];
  ASSERT_NE(array, nullptr);
  array[1] = "b";
  EXPECT_EQ(contents(array[0]), "");
  EXPECT_EQ(contents(array[1]), "b");
  delete[] array;
}

}  // namespace
