// SPDX-License-Identifier: MIT
// Construction, assignment, the accessors and the ownership of the buffer.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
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

// Every byte value that contents can hold, 0x01 to 0xFF, in order.
std::string all_nonzero_bytes() {
  // NUL is left out because a text built through c_str() would end at it. The byte at index i is i
  // + 1, which the test of high bytes relies on when it reads positions back.
  std::string bytes;
  // The counter is an int because an unsigned char could not pass 255, and the loop would not end.
  for (int b = 1; b <= 255; ++b) {
    bytes += static_cast<char>(b);
  }
  return bytes;
}

TEST(StringLayout, IsOnePointerWideAndMovesWithoutThrowing) {
  // One pointer's width leaves no room for a length or an inline buffer beside the pointer.
  static_assert(sizeof(string) == sizeof(void*));
  static_assert(sizeof(string[3]) == 3 * sizeof(void*));
  // A std::vector moves its elements when it grows only if their move cannot throw; otherwise it
  // copies every buffer that can be copied.
  static_assert(std::is_nothrow_move_constructible_v<string>);
  static_assert(std::is_nothrow_move_assignable_v<string>);
  // A caller has to ask for the text with s() or c_str(). With an implicit conversion, an
  // expression could quietly fall back on comparing or adding to a bare pointer.
  static_assert(!std::is_convertible_v<string, const char*>);
}

TEST(StringConstruction, GivesTheRepeatedSource) {
  // The null has a type of its own, so overload resolution picks the constructor from a text.
  const char* const null_text = nullptr;
  const string only("only");
  struct Row {
    const char* name;
    // The strings are built while the table is, so a constructor that throws ends the test before
    // any row's trace is in place.
    string value;
    std::string expected;
  };
  // A count below 1 gives the empty string, and so does an empty source at any multiplier: 0 bytes
  // times INT_MAX is still 0 and must not be refused as too long. Repeating the NUL character
  // gives length 0, not 3.
  const Row rows[] = {
      {"no arguments", string(), ""},
      {"character, default count", string('x'), "x"},
      {"character, count 0", string('x', 0), ""},
      {"character, count 1", string('x', 1), "x"},
      {"character, count 3", string('x', 3), "xxx"},
      {"character, count 40", string('-', 40), std::string(40, '-')},
      {"character, count -1", string('x', -1), ""},
      {"character, count INT_MIN", string('x', INT_MIN), ""},
      {"NUL character, count 3", string('\0', 3), ""},
      {"high byte character", string('\xB3', 2), "\xB3\xB3"},
      {"text, default multiplier", string("Hello World."), "Hello World."},
      {"text, multiplier 0", string("ab", 0), ""},
      {"text, multiplier 1", string("ab", 1), "ab"},
      {"text, multiplier 2", string("Hello World.", 2), "Hello World.Hello World."},
      {"text, multiplier 3", string("ab", 3), "ababab"},
      {"text, multiplier -1", string("ab", -1), ""},
      {"text, multiplier INT_MIN", string("ab", INT_MIN), ""},
      {"empty text, multiplier 0", string("", 0), ""},
      {"empty text, multiplier 5", string("", 5), ""},
      {"empty text, multiplier INT_MAX", string("", INT_MAX), ""},
      {"null text", string(null_text), ""},
      {"null text, multiplier 3", string(null_text, 3), ""},
      {"copy", string(only), "only"},
      {"copy, multiplier 0", string(only, 0), ""},
      {"copy, multiplier 1", string(only, 1), "only"},
      {"copy, multiplier 3", string(only, 3), "onlyonlyonly"},
      {"copy, multiplier -2", string(only, -2), ""},
      {"copy of empty, multiplier INT_MAX", string(string(), INT_MAX), ""},
      {"converted from a text", "converted", "converted"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(contents(row.value), row.expected);
    EXPECT_EQ(row.value.len(), static_cast<int>(row.expected.size()));
    // strlen walks to the terminator itself, so a missing or misplaced NUL shows here even if
    // len() is right.
    EXPECT_EQ(std::strlen(row.value()), row.expected.size());
  }
  EXPECT_EQ(contents(only), "only");
}

TEST(StringConstruction, ThrowsLengthErrorForContentsThatCannotBeHeld) {
  const string ab("ab");
  struct Row {
    const char* name;
    // Each row holds a function instead of a string, so that the constructor runs, and throws,
    // inside EXPECT_THROW and not while the table is built. Lambdas convert to this pointer type
    // only without captures, so the string to copy comes in as a parameter.
    void (*make)(const string& source);
  };
  // The products are chosen to mislead 32-bit arithmetic. 3 * 715827883 is 2147483649, which wraps
  // to a negative int; 2 * 2000000000 is 4000000000, also negative as an int; 4 * 2^30 is 2^32,
  // which leaves 0. A check made after such a multiplication could let a tiny allocation through.
  const Row rows[] = {
      {"text times 2000000000", [](const string&) { string s("ab", 2000000000); }},
      {"text whose length times the multiplier wraps",
       [](const string&) { string s("abc", 715827883); }},
      {"one byte more than max_length",
       [](const string&) { string s("x", string::max_length + 1); }},
      {"four bytes times 2^30, a 32-bit size of 0",
       [](const string&) { string s("abcd", 1 << 30); }},
      {"character INT_MAX times", [](const string&) { string s('x', INT_MAX); }},
      {"copy times 2000000000", [](const string& source) { string s(source, 2000000000); }},
      {"copy times INT_MAX", [](const string& source) { string s(source, INT_MAX); }},
      {"copy of four bytes times 2^30, a 32-bit size of 0",
       [](const string&) { string s(string("abcd"), 1 << 30); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(row.make(ab), std::length_error);
  }
  // The failed copies must have left their source as it was.
  EXPECT_EQ(contents(ab), "ab");
}

// A buffer of max_length bytes and the NUL stays below PTRDIFF_MAX bytes,
// which compilers assume of every object; where pointers are 64 bits wide
// the limit is the full INT_MAX - 1.
static_assert(string::max_length <= INT_MAX - 1);
// The 2 stands for the NUL and for staying strictly below the limit. The sum is made in uintmax_t
// because INT_MAX - 1 + 2 would overflow an int.
static_assert(static_cast<std::uintmax_t>(string::max_length) + 2 <=
              static_cast<std::uintmax_t>(PTRDIFF_MAX));
// Stopping one short of INT_MAX means that the length plus its NUL still fits in an int.
static_assert(sizeof(void*) < 8 || string::max_length == INT_MAX - 1);

// At the limit itself. A string of max_length bytes takes 2 GiB, which a
// 32-bit process can still give; an operation that copies it needs twice
// that. Each test is skipped where the heap cannot give what it needs,
// which only an exception tells: a build without them has none of these.
#if defined(__cpp_exceptions)
TEST(StringLengthLimit, AStringOfMaxLengthCannotGrow) {
  // Only a bad_alloc that escapes to the handler skips the test. One thrown inside an EXPECT_THROW
  // counts as the wrong type and fails, so the growing operations must refuse the length before
  // they try to allocate.
  try {
    string full('x', string::max_length);
    const char* const buffer = full();
    EXPECT_EQ(full.len(), string::max_length);
    EXPECT_EQ(full[string::max_length - 1], 'x');
    // The position equal to the length is valid and gives the terminator, even at the largest int
    // position a string can have.
    EXPECT_STREQ(full(string::max_length), "");
    EXPECT_THROW(full += 'y', std::length_error);
    EXPECT_THROW(full += "y", std::length_error);
    EXPECT_THROW(full *= 2, std::length_error);
    EXPECT_THROW(static_cast<void>(full + "y"), std::length_error);
    EXPECT_THROW(static_cast<void>("y" + full), std::length_error);
    // The same pointer after five refused operations shows that the string kept its buffer as well
    // as its length.
    EXPECT_EQ(full(), buffer);
    EXPECT_EQ(full.len(), string::max_length);
  } catch (const std::bad_alloc&) {
    GTEST_SKIP() << "no room for a string of max_length bytes";
  }
}

TEST(StringLengthLimit, OperationsThatDoNotLengthenAStringOfMaxLengthSucceed) {
  try {
    string full('x', string::max_length);
    // The NUL character adds no byte, so the result is still exactly max_length long and the
    // length check must let it pass.
    full += '\0';
    EXPECT_EQ(full.len(), string::max_length);
    EXPECT_EQ(full[string::max_length - 1], 'x');
  } catch (const std::bad_alloc&) {
    GTEST_SKIP() << "no room for two strings of max_length bytes";
  }
}

TEST(StringLengthLimit, NoCopiesOfATextLongerThanMaxLengthIsEmpty) {
  // With 32-bit pointers no object, and so no text, is that long.
  if (static_cast<std::uintmax_t>(string::max_length) + 1 > std::string().max_size()) {
    GTEST_SKIP() << "no text can be longer than max_length here";
  }
  try {
    const std::string too_long(static_cast<std::size_t>(string::max_length) + 1, 'x');
    // The limit applies to the result, not to the source: with no copies asked for, a text of
    // max_length + 1 bytes gives the empty string. The default multiplier of 1, tried after the
    // loop, has to throw for the same text.
    for (const int multiplier : {0, -1, INT_MIN}) {
      SCOPED_TRACE("multiplier " + std::to_string(multiplier));
      EXPECT_STREQ(string(too_long.c_str(), multiplier)(), "");
    }
    EXPECT_THROW(string(too_long.c_str()), std::length_error);
  } catch (const std::bad_alloc&) {
    GTEST_SKIP() << "no room for a text of max_length + 1 bytes";
  }
}
#endif

TEST(StringAccessors, ClipPositionsToTheContents) {
  const string s("Hello World.");
  struct Row {
    int pos;
    int tail_offset;
    char byte;
  };
  // The two accessors treat a bad position differently. s(pos) clamps to 0 and len, so -1 gives
  // the whole text and 13 gives the NUL at 12; s[pos] answers 0 outside the contents, so s[-1] is
  // 0 and not 'H'.
  const Row rows[] = {
      {INT_MIN, 0, 0}, {-1, 0, 0},  {0, 0, 'H'}, {6, 6, 'W'},
      {11, 11, '.'},   {12, 12, 0}, {13, 12, 0}, {INT_MAX, 12, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("position " + std::to_string(row.pos));
    // Pointers are compared, not texts, so the tail must lie in the string's own buffer and not in
    // a copy.
    EXPECT_EQ(s(row.pos), s() + row.tail_offset);
    EXPECT_EQ(s[row.pos], row.byte);
  }
  EXPECT_EQ(s.len(), 12);
  EXPECT_STREQ(s(), "Hello World.");
  EXPECT_STREQ(s(6), "World.");
  EXPECT_EQ(s.c_str(), s());
}

TEST(StringAccessors, EmptyStringGivesAnEmptyTextAtEveryPosition) {
  const string s;
  ASSERT_NE(s(), nullptr);
  EXPECT_STREQ(s(), "");
  EXPECT_EQ(s.len(), 0);
  for (const int pos : {INT_MIN, -1, 0, 1, INT_MAX}) {
    SCOPED_TRACE("position " + std::to_string(pos));
    // With a length of 0 both ends of the clamp meet, so every position gives the start.
    EXPECT_EQ(s(pos), s());
    EXPECT_EQ(s[pos], 0);
  }
}

TEST(StringBytes, HighBytesAreStoredCopiedAndReturnedUnchanged) {
  const std::string bytes = all_nonzero_bytes();
  const string s(bytes.c_str());
  ASSERT_EQ(s.len(), 255);
  EXPECT_EQ(contents(s), bytes);
  for (int i = 0; i < 255; ++i) {
    // Where char is signed, 0xB3 would read as -77; the cast brings it back to 179, to match i +
    // 1.
    EXPECT_EQ(static_cast<unsigned char>(s[i]), i + 1) << "position " << i;
  }

  const string copy(s);  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(contents(copy), bytes);
  EXPECT_EQ(contents(string(s, 2)), bytes + bytes);

  string assigned;
  assigned = bytes.c_str();
  EXPECT_EQ(contents(assigned), bytes);
  assigned = copy;
  EXPECT_EQ(contents(assigned), bytes);
  assigned = '\xFF';
  EXPECT_EQ(contents(assigned), "\xFF");
}

TEST(StringAssignment, GivesTheSourceContents) {
  struct Row {
    const char* name;
    // The function hands back what the assignment returned, so the loop can check that it is s
    // itself and not a copy.
    string& (*assign)(string& s);
    std::string expected;
  };
  // Each row starts from "Hello World.".
  const Row rows[] = {
      {"a string",
       [](string& s) -> string& {
         const string other("other");
         return s = other;
       },
       "other"},
      {"itself",
       [](string& s) -> string& {
         // The reference hides the self-assignment from compilers that warn about a plain s = s.
         const string& same = s;
         return s = same;
       },
       "Hello World."},
      {"its own contents", [](string& s) -> string& { return s = s(); }, "Hello World."},
      {"its own tail at 6", [](string& s) -> string& { return s = s(6); }, "World."},
      {"its own tail at len", [](string& s) -> string& { return s = s(12); }, ""},
      {"a text", [](string& s) -> string& { return s = "text"; }, "text"},
      {"the empty text", [](string& s) -> string& { return s = ""; }, ""},
      {"a null text",
       [](string& s) -> string& {
         const char* const null_text = nullptr;
         return s = null_text;
       },
       ""},
      {"the character W", [](string& s) -> string& { return s = 'W'; }, "W"},
      {"a std::string", [](string& s) -> string& { return s = std::string("std"); }, "std"},
      {"a std::string with a NUL",
       [](string& s) -> string& { return s = std::string("ab\0cd", 5); }, "ab"},
      {"a std::string_view", [](string& s) -> string& { return s = std::string_view("view", 2); },
       "vi"},
      {"an empty std::string_view", [](string& s) -> string& { return s = std::string_view(); },
       ""},
      {"a view of its own tail",
       [](string& s) -> string& { return s = std::string_view(s).substr(6); }, "World."},
      {"the NUL character", [](string& s) -> string& { return s = '\0'; }, ""},
      {"a high byte", [](string& s) -> string& { return s = '\xB3'; }, "\xB3"},
      {"an empty string",
       [](string& s) -> string& {
         const string empty;
         return s = empty;
       },
       ""},
      {"chained",
       [](string& s) -> string& {
         string other;
         // Assignment groups from the right: other takes the text first, and s is then assigned
         // from the string that this returns.
         return s = other = "both";
       },
       "both"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a fresh string, since several assign from its own buffer. For s = s(6) the
    // source points into the old contents, which must therefore outlive the copying.
    string s("Hello World.");
    // The address is kept as an integer because the old buffer is gone when it is compared, and
    // the value of a pointer to freed storage can't be relied on. Even self-assignment has to
    // change it.
    const std::uintptr_t before = address_of(s);
    string& result = row.assign(s);
    EXPECT_EQ(&result, &s);
    EXPECT_EQ(contents(s), row.expected);
    EXPECT_EQ(s.len(), static_cast<int>(row.expected.size()));
    // The new buffer is allocated while the old one is still held, so a new
    // buffer always has a new address.
    EXPECT_NE(address_of(s), before);
  }
}

TEST(StringAssignment, CopiesShareNothing) {
  string original("abc");
  const string copy(original);
  string assigned;
  assigned = original;
  EXPECT_NE(copy(), original());
  EXPECT_NE(assigned(), original());

  original = "xyz";
  EXPECT_EQ(contents(copy), "abc");
  EXPECT_EQ(contents(assigned), "abc");

  // Case conversion writes into the buffer, so it shows any sharing.
  original.toupper();
  EXPECT_EQ(contents(original), "XYZ");
  assigned.toupper();
  EXPECT_EQ(contents(copy), "abc");
  EXPECT_EQ(contents(assigned), "ABC");
}

TEST(StringMove, ConstructionTakesTheBufferAndLeavesTheSourceEmpty) {
  string source("moved");
  const char* const buffer = source();
  string target(std::move(source));
  // An equal pointer proves that the buffer changed hands; equal contents alone would also pass
  // for a copy.
  EXPECT_EQ(target(), buffer);
  EXPECT_EQ(contents(target), "moved");
  // NOLINTBEGIN(bugprone-use-after-move,clang-analyzer-cplusplus.Move): the moved-from
  // state is under test.
  ASSERT_NE(source(), nullptr);
  EXPECT_EQ(source.len(), 0);
  EXPECT_STREQ(source(), "");
  // A moved-from string is an ordinary empty string and can be grown again.
  source += "again";
  EXPECT_EQ(contents(source), "again");
  // NOLINTEND(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
}

TEST(StringMove, AssignmentTakesTheBufferAndLeavesTheSourceEmpty) {
  string source("moved");
  string target("old contents");
  const char* const buffer = source();
  target = std::move(source);
  EXPECT_EQ(target(), buffer);
  EXPECT_EQ(contents(target), "moved");
  // NOLINTBEGIN(bugprone-use-after-move,clang-analyzer-cplusplus.Move): the moved-from
  // state is under test.
  EXPECT_EQ(source.len(), 0);
  EXPECT_STREQ(source(), "");
  source = "again";
  EXPECT_EQ(contents(source), "again");
  // NOLINTEND(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
}

TEST(StringMove, IntoItselfChangesNothing) {
  string s("stay");
  const char* const buffer = s();
  string& same = s;
  s = std::move(same);
  // Unlike copy assignment from itself, a self-move keeps the very same buffer.
  EXPECT_EQ(s(), buffer);
  EXPECT_EQ(contents(s), "stay");
}

TEST(StringMove, MovedFromStringsStayIndependentValues) {
  string a("a");
  string b("b");
  string first(std::move(a));
  string second(std::move(b));
  // NOLINTBEGIN(bugprone-use-after-move,clang-analyzer-cplusplus.Move): the moved-from
  // state is under test.
  a.toupper();
  // Both a and b have been emptied by a move. If such strings shared one writable empty buffer,
  // this change to a would show in b.
  a += 'x';
  EXPECT_STREQ(a(), "x");
  EXPECT_STREQ(b(), "");
  // Moving from a string that is already moved-from must work too, and gives another empty one.
  string third(std::move(b));
  EXPECT_STREQ(third(), "");
  // Here the target is the moved-from string and the source has been refilled, so b takes "x" and
  // a is emptied a second time.
  b = std::move(a);
  EXPECT_STREQ(b(), "x");
  EXPECT_STREQ(a(), "");
  // NOLINTEND(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(contents(first), "a");
  EXPECT_EQ(contents(second), "b");
}

// std::string's (count, character) order would be 120 bytes of 0x03 here,
// so it does not compile for a count of any integer type; the library's
// own (character, count) order does, with a character held in an int too.
static_assert(!std::is_constructible_v<string, int, char>);
// Otherwise string(3, 'x') would turn 3 into the character 0x03 and 'x' into the count 120. Each
// integer type is checked by itself, because refusing int alone would leave the others free to
// convert.
static_assert(!std::is_constructible_v<string, std::size_t, char>);
static_assert(!std::is_constructible_v<string, long long, char>);
static_assert(!std::is_constructible_v<string, unsigned char, char>);
static_assert(!std::is_constructible_v<string, bool, char>);
static_assert(std::is_constructible_v<string, char, int>);
static_assert(std::is_constructible_v<string, int, int>);
// A char in second place is refused only when an integer type other than char comes first.
static_assert(std::is_constructible_v<string, char, char>);

TEST(StringConstruction, TheCharacterComesBeforeTheCount) {
  const int c = 'x';
  EXPECT_EQ(contents(string('x', 3)), "xxx");
  EXPECT_EQ(contents(string(c, 3)), "xxx");
}

TEST(StringEmpty, TellsWhetherTheContentsAreEmpty) {
  string moved("abc");
  string taker(std::move(moved));
  struct Row {
    const char* name;
    // The rows refer to the strings instead of copying them, so that empty() is asked of the
    // moved-from object itself. The strings are declared before the table and so outlive it.
    const string& value;
    bool expected;
  };
  const string nul_repeated('\0', 5);
  const string empty_text("");
  const string default_made;
  const string one("a");
  const string high("\xB3");
  const Row rows[] = {
      {"\"\"", empty_text, true},
      {"string()", default_made, true},
      {"string('\\0', 5)", nul_repeated, true},
      {"moved from", moved, true},  // NOLINT(bugprone-use-after-move): what it reads as
      {"one byte", one, false},
      {"a high byte", high, false},
      {"the taker", taker, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.value.empty(), row.expected);
    // empty() and len() must agree in every state, the moved-from one included.
    EXPECT_EQ(row.value.empty(), row.value.len() == 0);
  }
}

}  // namespace
