// SPDX-License-Identifier: MIT
// The bridges to the standard library: a string made from a view or a
// std::string, a string passed where a std::string_view is taken, and
// getline and >> that read as they read into a std::string.

#include <gtest/gtest.h>

#include <iomanip>
#include <ios>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::string;
using lexiweft_test::answers;
using lexiweft_test::contents;
using namespace std::string_view_literals;

// Constructible but not convertible, checked together, means that the constructor is explicit:
// string(view) compiles, while passing a view where a string is taken does not.
static_assert(std::is_constructible_v<string, std::string_view>);
static_assert(std::is_constructible_v<string, const std::string&>);
static_assert(!std::is_convertible_v<std::string_view, string>,
              "a view becomes a string only when asked");
static_assert(!std::is_convertible_v<const std::string&, string>);
static_assert(std::is_convertible_v<const string&, std::string_view>);
static_assert(!std::is_convertible_v<const string&, const char*>,
              "still no implicit conversion to a pointer");

TEST(StandardLibraryBridges, AStringFromAViewHoldsItsBytesUpToTheFirstNul) {
  // The array has no NUL at all, so a view of its first three bytes is followed by 'd'. Taking the
  // view's bytes up to a terminator instead of up to its size would give "abcd" and read on past
  // the array.
  const char unterminated[] = {'a', 'b', 'c', 'd'};
  struct row {
    const char* name;
    std::string_view view;
    const char* want;
  };
  // The sv suffix keeps the NULs inside a literal: "ab\0cd"sv has size 5, and it is the conversion
  // to string that has to stop after 2. The view made from {} has a null data pointer as well as
  // size 0.
  const row rows[] = {
      {"empty", {}, ""},
      {"whole", "abc"sv, "abc"},
      {"not NUL-terminated", std::string_view(unterminated, 3), "abc"},
      {"NUL inside", "ab\0cd"sv, "ab"},
      {"NUL first", "\0ab"sv, ""},
      {"high bytes", "\xB3\xFF"sv, "\xB3\xFF"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(contents(string(r.view)), r.want);
    EXPECT_EQ(contents(string(std::string(r.view))), r.want);
  }
}

TEST(StandardLibraryBridges, AStringPassesAsAView) {
  const auto size_of = [](std::string_view v) { return v.size(); };
  string s("Hello");
  EXPECT_EQ(size_of(s), 5U);
  const std::string_view v = s;
  // Both sides are pointers, so this compares addresses: the view looks into the string's own
  // bytes and not at a copy.
  EXPECT_EQ(v.data(), s());
  EXPECT_EQ(v, "Hello");
  string from(std::move(s));
  const std::string_view moved_from = s;  // NOLINT(bugprone-use-after-move): what it views
  EXPECT_EQ(moved_from, "");
  // std::string takes its assignment and its explicit constructor from a type that converts to a
  // view but not to const char*, the pair of properties asserted at the top.
  std::string assigned;
  assigned = from;
  EXPECT_EQ(assigned, "Hello");
  EXPECT_EQ(std::string(from), "Hello");
}

TEST(StandardLibraryBridges, ComparisonsWithViewsAndStdStringsOrderBytesUnsigned) {
  struct row {
    const char* string_side;
    std::string_view view_side;
    // The digits answer ==, !=, <, >, <= and >= in that order, 1 for true. Equal operands give
    // 100011, a smaller string 011010 and a greater one 010101.
    const char* want;  // string R view
  };
  // With signed chars \xB3 would be negative and sort before "a"; here it must sort after. A NUL
  // in the view counts as a byte: "a" is less than "a\0" because it is shorter, and "ab" is
  // greater than "a\0b" because 'b' beats the NUL.
  const row rows[] = {
      {"abc", "abc"sv, "100011"}, {"abc", "abd"sv, "011010"},     {"abd", "abc"sv, "010101"},
      {"ab", "abc"sv, "011010"},  {"", ""sv, "100011"},           {"", "a"sv, "011010"},
      {"a", "\xB3"sv, "011010"},  {"\xB3", "a"sv, "010101"},      {"a", "a\0"sv, "011010"},
      {"ab", "a\0b"sv, "010101"}, {"\xFF", "\xFF\0"sv, "011010"},
  };
  // The same answers with the operands the other way round.
  const auto reversed = [](const std::string& a) {
    // Swapping the operands leaves == and != alone and exchanges < with > and <= with >=, so
    // 011010 becomes 010101.
    return std::string{a[0], a[1], a[3], a[2], a[5], a[4]};
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.string_side) + " against " + std::string(r.view_side));
    const string s(r.string_side);
    const std::string std_string(r.view_side);
    EXPECT_EQ(answers(s, r.view_side), r.want);
    EXPECT_EQ(answers(r.view_side, s), reversed(r.want));
    EXPECT_EQ(answers(s, std_string), r.want);
    EXPECT_EQ(answers(std_string, s), reversed(r.want));
  }
}

// Reads `input` to the end with the library's `read` and with the
// standard one, call by call, and says where they differ: the string after
// each call, the stream's state and how much of the input is left.
template <class ReadLibrary, class ReadStandard>
void expect_reads_as_std(const std::string& input, ReadLibrary read_library,
                         ReadStandard read_standard, const char* start = "before") {
  std::istringstream library_in(input);
  std::istringstream standard_in(input);
  // Both strings start with the same text, so a call that should leave its string alone can be
  // told from one that empties it.
  string s(start);
  std::string t(start);
  // A call either moves forward in the input or is caught below as stuck, so short inputs end well
  // within eight calls.
  for (int call = 1; call <= 8; ++call) {
    SCOPED_TRACE("call " + std::to_string(call));
    const std::streampos before = standard_in.tellg();
    read_library(library_in, s);
    read_standard(standard_in, t);
    EXPECT_EQ(contents(s), t);
    EXPECT_EQ(library_in.rdstate(), standard_in.rdstate());
    // The failure has to be noted before clear() wipes it, and clear() has to come before tellg(),
    // which returns -1 on a failed stream and fails on one that has reached its end.
    bool stuck = standard_in.fail();
    library_in.clear();
    standard_in.clear();
    EXPECT_EQ(library_in.tellg(), standard_in.tellg());
    // Without skipping whitespace, >> stops for good at the first blank.
    stuck = stuck && standard_in.tellg() == before;
    if (stuck || standard_in.peek() == std::char_traits<char>::eof()) {
      // One more call at the end of the input, then once more with the
      // stream left failed, as a loop that forgets to test it would.
      standard_in.clear();
      library_in.clear();
      for (int extra = 0; extra < 2; ++extra) {
        read_library(library_in, s);
        read_standard(standard_in, t);
        EXPECT_EQ(contents(s), t);
        EXPECT_EQ(library_in.rdstate(), standard_in.rdstate());
      }
      return;
    }
  }
  ADD_FAILURE() << "the input did not end";
}

// ";;" split at ';' gives two empty pieces. \xFF equals EOF if it is widened as a signed char, so
// it must not end a read. \v and \f end a word for >> but are ordinary bytes to getline.
const char* const inputs[] = {
    "",
    "\n",
    "a",
    "a\n",
    "a\nb",
    "a\n\nb\n",
    "  a b  ",
    "\t x\ny \r\n",
    "one;two;",
    ";;",
    "  ",
    "\xB3\xFF\n\xB3",
    "word\v\fnext",
};

TEST(StandardLibraryBridges, GetlineReadsAsStdGetline) {
  for (const char* input : inputs) {
    for (const char delimiter : {'\n', ';', ' '}) {
      // to_string prints the delimiter as a number, 10 for the newline.
      SCOPED_TRACE(std::string("input \"") + input + "\", delimiter " + std::to_string(delimiter));
      // The unqualified getline is found through the namespace of its string argument; the
      // qualified one is the standard's.
      expect_reads_as_std(
          input, [&](std::istream& in, string& s) { getline(in, s, delimiter); },
          [&](std::istream& in, std::string& s) { std::getline(in, s, delimiter); });
    }
  }
}

TEST(StandardLibraryBridges, GetlineByDefaultReadsLines) {
  std::istringstream in("ab cd\nef");
  string s;
  EXPECT_TRUE(getline(in, s));
  EXPECT_EQ(contents(s), "ab cd");
  // The word runs up to the end of the input, which sets eofbit but not failbit, so the stream
  // still tests true.
  EXPECT_TRUE(in >> s);
  EXPECT_EQ(contents(s), "ef");
  EXPECT_TRUE(in.eof());
}

TEST(StandardLibraryBridges, ExtractionReadsOneWordAsStdStringDoes) {
  for (const char* input : inputs) {
    SCOPED_TRACE(std::string("input \"") + input + "\"");
    expect_reads_as_std(
        input, [](std::istream& in, string& s) { in >> s; },
        [](std::istream& in, std::string& s) { in >> s; });
    SCOPED_TRACE("width 2");
    // An extraction resets the width to 0, so setw is applied again before each call: "word" is
    // read as "wo" and then "rd".
    expect_reads_as_std(
        input, [](std::istream& in, string& s) { in >> std::setw(2) >> s; },
        [](std::istream& in, std::string& s) { in >> std::setw(2) >> s; });
    SCOPED_TRACE("noskipws");
    // On "a\nb" the first call takes "a" and the second fails at the newline without moving, which
    // is the stuck case of the helper.
    expect_reads_as_std(
        input, [](std::istream& in, string& s) { in >> std::noskipws >> s; },
        [](std::istream& in, std::string& s) { in >> std::noskipws >> s; });
  }
}

TEST(StandardLibraryBridges, ALongLineHasNoLimitBelowMaxLength) {
  const std::string line(1 << 20, 'x');
  std::istringstream in(line + "\nrest");
  string s;
  getline(in, s);
  EXPECT_EQ(s.len(), 1 << 20);
  std::istringstream words(line);
  words >> s;
  EXPECT_EQ(s.len(), 1 << 20);
}

TEST(StandardLibraryBridges, ANulInTheInputEndsTheContents) {
  // The explicit size of 8 carries the NUL into the stream; without it the std::string would end
  // after "ab".
  std::istringstream in(std::string("ab\0cd\nef", 8));
  string s;
  getline(in, s);
  EXPECT_EQ(contents(s), "ab");
  // The first call consumed the whole line, "cd" included, so this one starts at "ef".
  getline(in, s);
  EXPECT_EQ(contents(s), "ef");
}

TEST(StandardLibraryBridges, AStreamThatThrowsOnFailureLeavesTheStringAsItWas) {
  std::istringstream in("");
  // From here a failed read throws. Without exceptions, getline on an empty input empties the
  // string, as the comparison with std::getline requires; when it throws, the old contents must
  // survive. The stream is not cleared in between, so >> starts on one that has already failed.
  in.exceptions(std::ios_base::failbit);
  string s("kept");
  EXPECT_THROW(getline(in, s), std::ios_base::failure);
  EXPECT_THROW(in >> s, std::ios_base::failure);
  EXPECT_EQ(contents(s), "kept");
}

}  // namespace
