// SPDX-License-Identifier: MIT
// The six relational operators in their three forms each.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "lexiweft/string.hpp"

namespace {

using lexiweft::string;

// The answers of ==, !=, <, >, <= and >=, in that order.
using answers = std::array<int, 6>;

// The sign is that of lhs against rhs. For -1 the answers are {0, 1, 1, 0, 1, 0}: not equal, less,
// and less or equal.
answers expected_for(int sign) {
  return {sign == 0, sign != 0, sign<0, sign> 0, sign <= 0, sign >= 0};
}

// The parameter types fix the operand types, so the operators see a string on the left and a bare
// text on the right. Converting rhs first would only repeat string_with_string.
answers string_with_text(const string& lhs, const char* rhs) {
  return {lhs == rhs, lhs != rhs, lhs<rhs, lhs> rhs, lhs <= rhs, lhs >= rhs};
}

answers text_with_string(const char* lhs, const string& rhs) {
  return {lhs == rhs, lhs != rhs, lhs<rhs, lhs> rhs, lhs <= rhs, lhs >= rhs};
}

answers string_with_string(const string& lhs, const string& rhs) {
  return {lhs == rhs, lhs != rhs, lhs<rhs, lhs> rhs, lhs <= rhs, lhs >= rhs};
}

// The order of the contents, bytes taken as unsigned values: the character
// traits of char compare that way.
int reference_sign(const char* lhs, const char* rhs) {
  const int order = std::string_view(lhs).compare(rhs);
  // compare promises only the sign of its result, so this brings it down to -1, 0 or 1: an order
  // of 5 gives 1 - 0 = 1.
  return (order > 0) - (order < 0);
}

TEST(StringComparison, OrdersBytesAsUnsignedValuesWithPrefixesFirst) {
  struct Row {
    const char* lhs;
    const char* rhs;
    int sign;
  };
  // The high bytes tell unsigned order from signed. "\x7F" against "\x80" is 127 against 128, so
  // -1; as signed values it would be 127 against -128 and the answer would flip.
  const Row rows[] = {
      {"Hello World.", "Hello World.", 0},
      {"Hello World.", "Hello", 1},
      {"Hello", "Hello World.", -1},
      {"Hello World.", "HELLO WORLD.", 1},
      {"HELLO WORLD.", "Hello World.", -1},
      {"", "", 0},
      {"", "a", -1},
      {"a", "", 1},
      {"", "\x01", -1},
      {"\xB3", "Hello World.", 1},
      {"a", "\xB3", -1},
      {"\x7F", "\x80", -1},
      {"\x01", "\xFF", -1},
      {"\xFF", "\xFE", 1},
      {"abc", "abd", -1},
      {"abd", "abc", 1},
      {"ab\xE9", "abe", 1},
      {"abc", "ab\xE9", -1},
      {"a\xFF", "a", 1},
      {"Z", "a", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.lhs + "\" against \"" + row.rhs + "\"");
    const answers expected = expected_for(row.sign);
    const string lhs(row.lhs);
    const string rhs(row.rhs);
    EXPECT_EQ(string_with_text(lhs, row.rhs), expected);
    EXPECT_EQ(text_with_string(row.lhs, rhs), expected);
    EXPECT_EQ(string_with_string(lhs, rhs), expected);
    // Comparing must leave both operands as they were.
    EXPECT_STREQ(lhs(), row.lhs);
    EXPECT_STREQ(rhs(), row.rhs);
  }
}

TEST(StringComparison, NullTextIsTheEmptyText) {
  const char* const null_text = nullptr;
  const string empty;
  const string a("a");
  // Null must give the signs that "" gives in the rows above: 0 against an empty string, 1 when it
  // stands to the right of "a", and -1 when it stands to the left.
  EXPECT_EQ(string_with_text(empty, null_text), expected_for(0));
  EXPECT_EQ(text_with_string(null_text, empty), expected_for(0));
  EXPECT_EQ(string_with_text(a, null_text), expected_for(1));
  EXPECT_EQ(text_with_string(null_text, a), expected_for(-1));
}

TEST(StringComparison, AStringEqualsItselfInEveryForm) {
  for (const char* text : {"", "Hello World.", "\xB3"}) {
    SCOPED_TRACE(text);
    const string s(text);
    // Both operands are one object here, and the text forms below get the string's own buffer as
    // the text.
    const string& same = s;
    EXPECT_EQ(string_with_string(s, same), expected_for(0));
    EXPECT_EQ(string_with_text(s, s()), expected_for(0));
    EXPECT_EQ(text_with_string(s(), s), expected_for(0));
  }
}

// Every pair from a set of strings, in every form: the answers follow the
// reference order, and swapping the operands mirrors them.
TEST(StringComparison, IsAntisymmetricOverEveryPairInEveryForm) {
  // A text also meets itself, but as two separate string objects, so equality has to come from the
  // contents and not from a shared address.
  const char* const texts[] = {"",      "a",    "A",     "ab",           "abc",          "abd",
                               "b",     "\x7F", "\x80",  "\xB3",         "\xFF",         "a\xFF",
                               "a\x80", "\x01", "Hello", "Hello World.", "HELLO WORLD.", " "};
  for (const char* lhs_text : texts) {
    for (const char* rhs_text : texts) {
      SCOPED_TRACE(std::string("\"") + lhs_text + "\" against \"" + rhs_text + "\"");
      const string lhs(lhs_text);
      const string rhs(rhs_text);
      const answers expected = expected_for(reference_sign(lhs_text, rhs_text));
      // Swapping the operands of a mixed form also swaps their types, so string against text is
      // mirrored by text against string.
      const answers forms[][2] = {
          // NOLINTNEXTLINE(readability-suspicious-call-argument): swapped on purpose.
          {string_with_string(lhs, rhs), string_with_string(rhs, lhs)},
          {string_with_text(lhs, rhs_text), text_with_string(rhs_text, lhs)},
          {text_with_string(lhs_text, rhs), string_with_text(rhs, lhs_text)},
      };
      for (const auto& [forward, swapped] : forms) {
        EXPECT_EQ(forward, expected);
        EXPECT_EQ(forward[0], swapped[0]);
        EXPECT_EQ(forward[1], swapped[1]);
        // Equality reads the same both ways, but < (2) trades places with > (3), and <= (4) with
        // >= (5). For "a" and "b", forward is {0, 1, 1, 0, 1, 0} and swapped {0, 1, 0, 1, 0, 1}.
        EXPECT_EQ(forward[2], swapped[3]);
        EXPECT_EQ(forward[3], swapped[2]);
        EXPECT_EQ(forward[4], swapped[5]);
        EXPECT_EQ(forward[5], swapped[4]);
      }
    }
  }
}

}  // namespace
