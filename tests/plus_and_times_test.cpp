// SPDX-License-Identifier: MIT
// The operators +, +=, * and *=: appending, adding and repeating.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::string;
using lexiweft_test::address_of;
using lexiweft_test::contents;
using namespace std::string_view_literals;

// An in-place operation applied to a string made from `before`.
struct InPlaceRow {
  const char* name;
  const char* before;
  // Returns the very reference that the operator gave, which the tests compare with the address of
  // s. The lambdas spell out -> string& because a deduced return type would drop the reference and
  // hand back a copy.
  string& (*apply)(string& s);
  std::string expected;
};

// Each row starts from a fresh string, applies one operator and checks four things: the returned
// reference, the contents, the length and the buffer's address. The address must change even where
// the contents do not, as with an empty operand or a count of 1.
TEST(StringAppend, InPlaceOperationsGiveNewContentsInANewBuffer) {
  // A count below 2 leaves the contents alone, so times 0 gives "ab" and not "". Operands end at
  // their first NUL: the 5 bytes of "cd\0ef" add only "cd". A tail points into the target's own
  // buffer: s(2) of "abcd" reads "cd" and gives "abcdcd", while s(4) points at the terminator and
  // adds nothing. Empty text times INT_MAX has length 0, so no limit is met.
  const InPlaceRow rows[] = {
      {"character onto empty", "", [](string& s) -> string& { return s += 'a'; }, "a"},
      {"character", "ab", [](string& s) -> string& { return s += 'c'; }, "abc"},
      {"NUL character", "ab", [](string& s) -> string& { return s += '\0'; }, "ab"},
      {"high byte", "ab", [](string& s) -> string& { return s += '\xB3'; }, "ab\xB3"},
      {"text", "ab", [](string& s) -> string& { return s += "cd"; }, "abcd"},
      {"empty text", "ab", [](string& s) -> string& { return s += ""; }, "ab"},
      {"null text", "ab",
       [](string& s) -> string& {
         const char* const null_text = nullptr;
         return s += null_text;
       },
       "ab"},
      {"string", "ab",
       [](string& s) -> string& {
         const string cd("cd");
         return s += cd;
       },
       "abcd"},
      {"empty string", "ab",
       [](string& s) -> string& {
         const string empty;
         return s += empty;
       },
       "ab"},
      {"itself", "ab",
       [](string& s) -> string& {
         // Another name for s, so target and operand share one buffer. The old bytes must still be
         // readable while the new contents are put together: "ab" becomes "abab".
         const string& same = s;
         return s += same;
       },
       "abab"},
      {"empty onto itself", "",
       [](string& s) -> string& {
         const string& same = s;
         return s += same;
       },
       ""},
      {"its own contents", "ab", [](string& s) -> string& { return s += s(); }, "abab"},
      {"its own tail at 2", "abcd", [](string& s) -> string& { return s += s(2); }, "abcdcd"},
      {"its own tail at len", "abcd", [](string& s) -> string& { return s += s(4); }, "abcd"},
      {"std::string", "ab", [](string& s) -> string& { return s += std::string("cd"); }, "abcd"},
      {"std::string with a NUL", "ab",
       [](string& s) -> string& { return s += std::string("cd\0ef", 5); }, "abcd"},
      {"std::string_view", "ab", [](string& s) -> string& { return s += "cdef"sv.substr(0, 2); },
       "abcd"},
      {"empty std::string_view", "ab", [](string& s) -> string& { return s += std::string_view(); },
       "ab"},
      {"a view of itself", "abc",
       [](string& s) -> string& { return s += std::string_view(s).substr(1); }, "abcbc"},
      {"times 2", "ab", [](string& s) -> string& { return s *= 2; }, "abab"},
      {"times 3", "ab", [](string& s) -> string& { return s *= 3; }, "ababab"},
      {"times 1", "ab", [](string& s) -> string& { return s *= 1; }, "ab"},
      {"times 0", "ab", [](string& s) -> string& { return s *= 0; }, "ab"},
      {"times -3", "ab", [](string& s) -> string& { return s *= -3; }, "ab"},
      {"times INT_MIN", "ab", [](string& s) -> string& { return s *= INT_MIN; }, "ab"},
      {"empty times 5", "", [](string& s) -> string& { return s *= 5; }, ""},
      {"empty times INT_MAX", "", [](string& s) -> string& { return s *= INT_MAX; }, ""},
      {"high bytes times 3", "\x80\xFF", [](string& s) -> string& { return s *= 3; },
       "\x80\xFF\x80\xFF\x80\xFF"},
  };
  for (const InPlaceRow& row : rows) {
    SCOPED_TRACE(row.name);
    string s(row.before);
    // Kept as an integer because it is compared after the operator has given up the old buffer,
    // when a pointer to it would no longer be valid.
    const std::uintptr_t before = address_of(s);
    string& result = row.apply(s);
    EXPECT_EQ(&result, &s);
    EXPECT_EQ(contents(s), row.expected);
    EXPECT_EQ(s.len(), static_cast<int>(row.expected.size()));
    // The new buffer is allocated while the old one is still held, so a new
    // buffer always has a new address.
    EXPECT_NE(address_of(s), before);
  }
}

// A second call may get the buffer that the first one released, so these
// rows look at the contents and the returned reference only.
TEST(StringAppend, ChainedCallsActOnTheSameObject) {
  // The parentheses in the rows are needed: += and *= group from right to left, so without them
  // the second operator would be applied to the first one's right operand.
  const InPlaceRow rows[] = {
      {"+= then +=", "ab", [](string& s) -> string& { return (s += "c") += 'd'; }, "abcd"},
      {"+= then += itself", "ab",
       [](string& s) -> string& {
         // Refers to s itself, so the second += sees what the first one made: "ab" grows to "abc",
         // which is then doubled to "abcabc".
         const string& same = s;
         return (s += "c") += same;
       },
       "abcabc"},
      {"*= 2 then *= 2", "Hello World.", [](string& s) -> string& { return (s *= 2) *= 2; },
       "Hello World.Hello World.Hello World.Hello World."},
  };
  for (const InPlaceRow& row : rows) {
    SCOPED_TRACE(row.name);
    string s(row.before);
    EXPECT_EQ(&row.apply(s), &s);
    EXPECT_EQ(contents(s), row.expected);
  }
}

// Both forms have to notice the excess before they alter s, so a caller who catches the exception
// still has the old string in the old buffer.
TEST(StringAppend, TooLongRepetitionThrowsAndChangesNothing) {
  struct Row {
    const char* name;
    const char* before;
    int count;
  };
  // The sizes are chosen to catch a product taken in too few bits. 2 * 2^30 is 2^31, one above
  // INT_MAX; 4 * 2^30 is 2^32, which 32 bits hold as 0; 5 * 858993460 is 4294967300, which they
  // hold as 4. The wrapped 0 and 4 would pass a length check made afterwards.
  const Row rows[] = {
      {"two bytes times INT_MAX", "ab", INT_MAX},
      {"two bytes times 2^30", "ab", 1 << 30},
      {"four bytes times 2^30, a 32-bit size of 0", "abcd", 1 << 30},
      {"five bytes times 858993460, a 32-bit size of 4", "abcde", 858993460},
      {"one byte times INT_MAX, one more than max_length", "x", INT_MAX},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    string s(row.before);
    const char* const buffer = s();
    EXPECT_THROW(s *= row.count, std::length_error);
    EXPECT_EQ(s(), buffer);
    EXPECT_STREQ(s(), row.before);
    // The cast discards the result on purpose, so the expression statement draws no unused-value
    // warning.
    EXPECT_THROW(static_cast<void>(s * row.count), std::length_error);
    EXPECT_EQ(s(), buffer);
    EXPECT_STREQ(s(), row.before);
  }
}

// A string and a std::string or std::string_view, in either order, give a
// lexiweft::string, and as C++26 too, where the standard library's own
// std::string + string-view operators are candidates that convert the
// string to a view: the library's forms match exactly and win.
static_assert(std::is_same_v<decltype(string() + std::string()), string>);
static_assert(std::is_same_v<decltype(std::string() + string()), string>);
static_assert(std::is_same_v<decltype(string() + std::string_view()), string>);
static_assert(std::is_same_v<decltype(std::string_view() + string()), string>);
// declval stands for lvalues here. Constness and value category take part in overload resolution,
// so a result proved for temporaries says nothing certain about a named, non-const std::string.
static_assert(
    std::is_same_v<decltype(std::declval<const string&>() + std::declval<std::string&>()), string>);
static_assert(std::is_same_v<decltype(std::declval<const std::string&>() + string()), string>);
static_assert(
    std::is_same_v<decltype(std::declval<std::string&>() + std::declval<string&>()), string>);
static_assert(std::is_same_v<decltype(std::declval<string&>() += std::string()), string&>);
static_assert(std::is_same_v<decltype(std::declval<string&>() = std::string_view()), string&>);
// What was std::string's stays std::string's.
static_assert(std::is_same_v<decltype(std::string() + std::string_view().data()), std::string>);
static_assert(std::is_same_v<decltype(std::string() + std::string()), std::string>);

TEST(StringPlus, GivesANewValueAndLeavesTheOperandAlone) {
  struct Row {
    const char* name;
    const char* operand;
    // A lambda converts to this pointer type only if its deduced return type is exactly string, so
    // a row whose operator gave std::string would not compile.
    string (*add)(const string& s);
    std::string expected;
  };
  // Order shows in the result: "cd" + s gives "cdab". A NUL cuts an operand on either side, so the
  // three bytes "c\0d" add just "c": "abc" or "cab". In the chained row "This is " + s is a string
  // first, to which " a test" is then added. As with *=, counts of 1 or less give the operand's
  // contents once.
  const Row rows[] = {
      {"string + text", "ab", [](const string& s) { return s + "cd"; }, "abcd"},
      {"text + string", "ab", [](const string& s) { return "cd" + s; }, "cdab"},
      {"string + string", "ab",
       [](const string& s) {
         const string cd("cd");
         return s + cd;
       },
       "abcd"},
      {"string + empty text", "ab", [](const string& s) { return s + ""; }, "ab"},
      {"empty text + string", "ab", [](const string& s) { return "" + s; }, "ab"},
      {"string + null text", "ab",
       [](const string& s) {
         const char* const null_text = nullptr;
         return s + null_text;
       },
       "ab"},
      {"null text + string", "ab",
       [](const string& s) {
         const char* const null_text = nullptr;
         return null_text + s;
       },
       "ab"},
      {"empty + empty", "",
       [](const string& s) {
         const string empty;
         return s + empty;
       },
       ""},
      {"string + itself", "ab", [](const string& s) { return s + s; }, "abab"},
      {"string + its own contents", "ab", [](const string& s) { return s + s(); }, "abab"},
      {"its own contents + string", "ab", [](const string& s) { return s() + s; }, "abab"},
      {"its own tail + string", "abc", [](const string& s) { return s(1) + s; }, "bcabc"},
      {"chained left to right", "only", [](const string& s) { return "This is " + s + " a test"; },
       "This is only a test"},
      {"high bytes", "\xB3", [](const string& s) { return "\x80" + s + "\xFF"; }, "\x80\xB3\xFF"},
      {"string + std::string", "ab", [](const string& s) { return s + std::string("cd"); }, "abcd"},
      {"std::string + string", "ab", [](const string& s) { return std::string("cd") + s; }, "cdab"},
      {"string + std::string with a NUL", "ab",
       [](const string& s) { return s + std::string("c\0d", 3); }, "abc"},
      {"std::string_view with a NUL + string", "ab", [](const string& s) { return "c\0d"sv + s; },
       "cab"},
      {"string + std::string_view", "ab", [](const string& s) { return s + "cdef"sv.substr(2); },
       "abef"},
      {"a view of itself + string", "abc",
       [](const string& s) { return std::string_view(s).substr(1) + s; }, "bcabc"},
      {"string + a view of itself", "abc",
       [](const string& s) { return s + std::string_view(s).substr(2); }, "abcc"},
      {"times 2", "ab", [](const string& s) { return s * 2; }, "abab"},
      {"times 3", "ab", [](const string& s) { return s * 3; }, "ababab"},
      {"times 1", "ab", [](const string& s) { return s * 1; }, "ab"},
      {"times 0", "ab", [](const string& s) { return s * 0; }, "ab"},
      {"times -3", "ab", [](const string& s) { return s * -3; }, "ab"},
      {"times INT_MIN", "ab", [](const string& s) { return s * INT_MIN; }, "ab"},
      {"Hello World. times 2", "Hello World.", [](const string& s) { return s * 2; },
       "Hello World.Hello World."},
      {"empty times 5", "", [](const string& s) { return s * 5; }, ""},
      {"empty times INT_MAX", "", [](const string& s) { return s * INT_MAX; }, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const string s(row.operand);
    const char* const buffer = s();
    const string result = row.add(s);
    EXPECT_EQ(contents(result), row.expected);
    EXPECT_EQ(result.len(), static_cast<int>(row.expected.size()));
    // For char pointers this compares addresses, not characters: the result needs a buffer of its
    // own even where its contents equal the operand's, as for times 1 or an added empty text.
    EXPECT_NE(result(), s());
    EXPECT_EQ(s(), buffer);
    EXPECT_STREQ(s(), row.operand);
  }
}

// Each side is changed after the addition, first the sum and then the operands, so a buffer shared
// in either direction would show.
TEST(StringPlus, TheResultIsIndependentOfBothOperands) {
  string lhs("ab");
  string rhs("cd");
  string sum = lhs + rhs;
  sum.toupper();
  EXPECT_EQ(contents(sum), "ABCD");
  EXPECT_EQ(contents(lhs), "ab");
  EXPECT_EQ(contents(rhs), "cd");
  lhs = "x";
  rhs = "y";
  EXPECT_EQ(contents(sum), "ABCD");
}

}  // namespace
