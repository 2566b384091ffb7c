// SPDX-License-Identifier: MIT
// left, mid and right, and the ASCII case conversions.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::string;
using lexiweft_test::contents;
using lexiweft_test::global_locale;
using lexiweft_test::installed_locales;

// Checks how lexiweft::string cuts substrings and converts ASCII case, through the member
// functions and the free functions alike. Rows of Extraction go through member and free_form,
// which turn one row into one call, so both forms face the same arguments and expectations. A
// second test compares mid, left and right with an interval model computed in 64 bits. The case
// tests cover conversion in place, conversion to a copy, and the byte values 1 to 255 under each
// locale found installed.
enum class piece { left, mid, right };

// One call and its expected result. kind decides which numbers are read, so the 0 that left and
// right rows carry in second reaches no call.
struct Extraction {
  const char* name;
  piece kind;
  int first;   // the count of left and right, the position of mid
  int second;  // the count of mid
  const char* expected;
};

string member(const string& s, const Extraction& e) {
  switch (e.kind) {
    case piece::left:
      return s.left(e.first);
    case piece::mid:
      return s.mid(e.first, e.second);
    case piece::right:
      return s.right(e.first);
  }
  // Reached only if kind holds none of the three enumerators; without it, control could run off
  // the end of a function that returns a value.
  return {};
}

// The same dispatch through the free functions, so that a difference between the two forms shows
// under one row name.
string free_form(const string& s, const Extraction& e) {
  switch (e.kind) {
    case piece::left:
      return lexiweft::left(s, e.first);
    case piece::mid:
      return lexiweft::mid(s, e.first, e.second);
    case piece::right:
      return lexiweft::right(s, e.first);
  }
  return {};
}

// mid takes [first, first + second) cut to [0, 18), so a negative position uses up part of the
// count: mid(-2, 5) covers [-2, 3) and leaves "Ple". INT_MIN with INT_MAX ends at -1, before the
// string, and gives nothing.
TEST(StringSubstrings, TakeTheIntervalIntersectedWithTheContents) {
  // Every row reads "Please stand by...", 18 bytes.
  const Extraction rows[] = {
      {"left 6", piece::left, 6, 0, "Please"},
      {"mid 7, 5", piece::mid, 7, 5, "stand"},
      {"right 5", piece::right, 5, 0, "by..."},
      {"mid at len", piece::mid, 18, 5, ""},
      {"mid past len", piece::mid, 28, 5, ""},
      {"mid from 3, count 1000", piece::mid, 3, 1000, "ase stand by..."},
      {"mid of the last byte", piece::mid, 17, 1, "."},
      {"mid, count 0", piece::mid, 3, 0, ""},
      {"mid, count -1", piece::mid, 3, -1, ""},
      {"mid, count INT_MIN", piece::mid, 3, INT_MIN, ""},
      {"mid -2, 5: the first 3 bytes", piece::mid, -2, 5, "Ple"},
      {"mid -2, 2: ends at the start", piece::mid, -2, 2, ""},
      {"mid -5, INT_MAX", piece::mid, -5, INT_MAX, "Please stand by..."},
      {"mid 5, INT_MAX", piece::mid, 5, INT_MAX, "e stand by..."},
      {"mid INT_MAX, INT_MAX", piece::mid, INT_MAX, INT_MAX, ""},
      {"mid INT_MIN, 5", piece::mid, INT_MIN, 5, ""},
      {"mid INT_MIN, INT_MAX", piece::mid, INT_MIN, INT_MAX, ""},
      {"mid INT_MIN, INT_MIN", piece::mid, INT_MIN, INT_MIN, ""},
      {"mid INT_MAX, INT_MIN", piece::mid, INT_MAX, INT_MIN, ""},
      {"left 0", piece::left, 0, 0, ""},
      {"left len", piece::left, 18, 0, "Please stand by..."},
      {"left above len", piece::left, 100, 0, "Please stand by..."},
      {"left INT_MAX", piece::left, INT_MAX, 0, "Please stand by..."},
      {"left -1", piece::left, -1, 0, ""},
      {"left INT_MIN", piece::left, INT_MIN, 0, ""},
      {"right 0", piece::right, 0, 0, ""},
      {"right 1", piece::right, 1, 0, "."},
      {"right len", piece::right, 18, 0, "Please stand by..."},
      {"right above len", piece::right, 19, 0, "Please stand by..."},
      {"right INT_MAX", piece::right, INT_MAX, 0, "Please stand by..."},
      {"right -1", piece::right, -1, 0, ""},
      {"right INT_MIN", piece::right, INT_MIN, 0, ""},
  };
  const string s = string("Please ") + "stand by...";
  const string empty;
  // Kept so that the check after the loop can tell whether any call gave s a new buffer.
  const char* const buffer = s();
  for (const Extraction& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(contents(member(s, row)), row.expected);
    EXPECT_EQ(contents(free_form(s, row)), row.expected);
    // Nothing can be taken from an empty string whatever the numbers, so the row's own expectation
    // does not apply.
    EXPECT_EQ(contents(member(empty, row)), "");
    EXPECT_EQ(contents(free_form(empty, row)), "");
  }
  EXPECT_EQ(s(), buffer);
  EXPECT_EQ(contents(s), "Please stand by...");
}

// mid against a model of the interval [pos, pos + n) intersected with
// [0, L), computed in 64 bits, over positions and counts at every boundary.
TEST(StringSubstrings, MidAgreesWithTheIntervalModelAtEveryBoundary) {
  const std::string text = "0123456789";
  const string s(text.c_str());
  // Values around 0, around the length and its negative, and at both ends of int. INT_MAX - 10 is
  // the last position to which 10 can be added without leaving int.
  const int values[] = {INT_MIN, INT_MIN + 1, -11, -10, -9,           -1,          0,      1,
                        9,       10,          11,  20,  INT_MAX - 10, INT_MAX - 1, INT_MAX};
  const std::int64_t length = 10;
  for (const int pos : values) {
    for (const int n : values) {
      SCOPED_TRACE("mid(" + std::to_string(pos) + ", " + std::to_string(n) + ")");
      const std::int64_t begin = std::clamp<std::int64_t>(pos, 0, length);
      // pos is widened before the addition, since INT_MAX + 1 would overflow int. For pos -9 and n
      // 10 the sum is 1, so the model takes [0, 1), which is "0".
      const std::int64_t end =
          std::clamp<std::int64_t>(static_cast<std::int64_t>(pos) + n, 0, length);
      // A negative n can put end before begin: pos 9 with n -1 gives 9 and 8. Without the
      // comparison, the -1 would become a huge count and substr would return the rest of the text.
      const std::string expected = end > begin ? text.substr(static_cast<std::size_t>(begin),
                                                             static_cast<std::size_t>(end - begin))
                                               : "";
      EXPECT_EQ(contents(s.mid(pos, n)), expected);
    }
  }
  for (const int n : values) {
    SCOPED_TRACE("left and right " + std::to_string(n));
    // Clamping also keeps text.size() - count from wrapping below 0 in the check of right.
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, length));
    EXPECT_EQ(contents(s.left(n)), text.substr(0, count));
    EXPECT_EQ(contents(s.right(n)), text.substr(text.size() - count));
  }
}

// Even a piece that covers the whole source must have its own buffer, so converting the pieces in
// place leaves the source as it was.
TEST(StringSubstrings, ResultsAreIndependentValues) {
  const string s("Hello World.");
  string whole = s.left(s.len());
  string piece = lexiweft::mid(s, 0, 5);
  EXPECT_NE(whole(), s());
  whole.toupper();
  piece.toupper();
  EXPECT_EQ(contents(whole), "HELLO WORLD.");
  EXPECT_EQ(contents(piece), "HELLO");
  EXPECT_EQ(contents(s), "Hello World.");
}

// Each conversion runs twice, and the second run must change nothing more. tolower starts from the
// upper-case text, not from the row's original.
TEST(StringCase, MembersConvertInPlaceAndReturnTheObject) {
  struct Row {
    const char* name;
    const char* text;
    const char* upper;
    const char* lower;
  };
  // In ASCII, '@' and '[' lie just outside 'A' to 'Z', and the grave accent and '{' just outside
  // 'a' to 'z', so a range check off by one would alter them.
  const Row rows[] = {
      {"mixed", "Hello World.", "HELLO WORLD.", "hello world."},
      {"empty", "", "", ""},
      {"letters at the ends of the alphabet", "azAZ", "AZAZ", "azaz"},
      {"bordering characters", "@[`{", "@[`{", "@[`{"},
      {"digits and punctuation", "0 9,!~\t", "0 9,!~\t", "0 9,!~\t"},
      {"high bytes", "\xB3\xE4\xC4\xFF\x80", "\xB3\xE4\xC4\xFF\x80", "\xB3\xE4\xC4\xFF\x80"},
      {"high bytes among letters", "i\xFDI\xDD", "I\xFDI\xDD", "i\xFDi\xDD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    string s(row.text);
    // The text is read through this pointer after every conversion below, which works only while
    // the contents stay in place.
    const char* const buffer = s();
    EXPECT_EQ(&s.toupper(), &s);
    EXPECT_EQ(s(), buffer);
    EXPECT_STREQ(buffer, row.upper);
    EXPECT_EQ(&s.toupper(), &s);
    EXPECT_STREQ(buffer, row.upper);
    EXPECT_EQ(&s.tolower(), &s);
    EXPECT_EQ(s(), buffer);
    EXPECT_STREQ(buffer, row.lower);
    EXPECT_EQ(&s.tolower(), &s);
    EXPECT_STREQ(buffer, row.lower);
  }
}

TEST(StringCase, FreeFunctionsReturnAConvertedCopy) {
  const string s("Hello World.");
  const char* const buffer = s();
  const string upper = lexiweft::toupper(s);
  const string lower = lexiweft::tolower(s);
  EXPECT_EQ(contents(upper), "HELLO WORLD.");
  EXPECT_EQ(contents(lower), "hello world.");
  EXPECT_NE(upper(), buffer);
  EXPECT_NE(lower(), buffer);
  EXPECT_EQ(s(), buffer);
  EXPECT_EQ(contents(s), "Hello World.");
}

TEST(StringCase, OnlyTheAsciiLettersChangeInEveryLocale) {
  std::string bytes;
  std::string upper;
  std::string lower;
  // Starts at 1 because a zero byte would end the C string from which s is built.
  for (int b = 1; b <= 255; ++b) {
    bytes += static_cast<char>(b);
    // The offset within the alphabet is kept: 'c' is 99, and 99 - 97 + 65 gives 67, 'C'.
    upper += static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
    lower += static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
  }
  std::vector<std::locale> locales = installed_locales();
  // The classic locale guarantees one round even where no named locale is installed.
  locales.insert(locales.begin(), std::locale::classic());
  for (const std::locale& locale : locales) {
    SCOPED_TRACE("locale " + locale.name());
    // Holds the locale for this round only; its destructor restores the previous one before the
    // next begins.
    const global_locale scope(locale);
    const string s(bytes.c_str());
    EXPECT_EQ(contents(lexiweft::toupper(s)), upper);
    EXPECT_EQ(contents(lexiweft::tolower(s)), lower);
    string in_place(s);
    EXPECT_EQ(contents(in_place.toupper()), upper);
    EXPECT_EQ(contents(in_place.tolower()), lower);
    EXPECT_EQ(contents(s), bytes);
  }
}

}  // namespace
