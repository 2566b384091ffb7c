// SPDX-License-Identifier: MIT
// How lexiweft::string works with the standard library: streams, hashing in
// unordered containers, string_view, the members that generic code calls,
// and iteration with range-for, the standard algorithms and ranges.
#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <ios>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
#if defined(__cpp_lib_ranges)
#include <ranges>
#endif

#include <gtest/gtest.h>

#include "lexiweft/string.hpp"

namespace {

using lexiweft::string;

// Interop must not come from a conversion to a pointer, which would let a
// string decay into `const char*` where nobody asked for it.
static_assert(!std::is_convertible_v<string, const char*>);
static_assert(!std::is_convertible_v<const string&, const void*>);
static_assert(std::is_same_v<decltype(std::declval<const string&>().begin()), const char*>);
static_assert(std::is_same_v<decltype(std::declval<const string&>().end()), const char*>);
static_assert(std::is_same_v<decltype(std::declval<const string&>().size()), std::size_t>);
static_assert(std::is_same_v<decltype(std::declval<const string&>().length()), std::size_t>);
static_assert(std::is_same_v<decltype(std::declval<const string&>().data()), const char*>);

#if defined(__cpp_lib_ranges)
// Generic code sees the bytes as std::string_view's: contiguous, sized, with
// char as the element.
static_assert(std::ranges::contiguous_range<string>);
static_assert(std::ranges::sized_range<string>);
static_assert(std::ranges::contiguous_range<const string&>);
static_assert(std::ranges::sized_range<const string&>);
static_assert(std::same_as<std::ranges::range_value_t<string>, char>);
#endif

// Every byte from 1 to 255 once, in order.
std::string every_byte() {
  // The counter is an int because an unsigned char could never exceed 255 and the loop would not
  // end. Zero is left out because make() passes a C string, which a zero byte would cut short.
  std::string bytes;
  for (int b = 1; b <= 255; ++b) {
    bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

struct Sample {
  const char* name;
  std::string contents;
};

// Bytes from 0x80 up are negative where char is signed, which upsets code that widens them or uses
// them as an index. The vector is built anew by each call and lives as long as the range-for over
// it.
std::vector<Sample> samples() {
  return {
      {"empty", ""},
      {"one byte", "x"},
      {"text", "Hello World."},
      {"bytes 0x80 and up", "\x80\xB3\xFF"},
      {"every byte", every_byte()},
  };
}

// The contents travel as a C string, so they must hold no zero byte: whatever follows one would be
// lost.
string make(const std::string& contents) { return {contents.c_str()}; }

// A string whose contents were moved away, which leaves it empty and valid.
string moved_from() {
  string source("moved away");
  // std::move alone changes nothing; constructing taker is what empties source, so it must happen
  // before the return although taker is not used again.
  const string taker(std::move(source));
  return source;  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
}

TEST(InteropTest, StreamWritesExactlyTheContents) {
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.name);
    std::ostringstream out;
    out << make(sample.contents);
    EXPECT_EQ(out.str(), sample.contents);
  }
}

TEST(InteropTest, StreamWritesAreChainedInOrder) {
  std::ostringstream out;
  out << string("ab") << string() << '|' << string("\xB3") << string("cd");
  // The expected literal is in two pieces because a hex escape takes in every hex digit that
  // follows: in one piece, c and d would become part of the escape.
  EXPECT_EQ(out.str(),
            "ab|\xB3"
            "cd");
}

// A string prints exactly as a std::string_view of its contents does, with
// every formatting state a caller may set.
TEST(InteropTest, StreamFormatsAsAStringView) {
  // With fmtflags{} no adjustment bit is set, and the standard streams then put the fill in front,
  // as they do for right and internal. Only left puts it behind: "x" with width 7 and '*' gives
  // "[x******]7".
  struct Row {
    const char* name;
    std::streamsize width;
    char fill;
    std::ios_base::fmtflags adjust;
  };
  const Row rows[] = {
      {"no width", 0, ' ', std::ios_base::fmtflags{}},
      {"width, default adjustment", 6, ' ', std::ios_base::fmtflags{}},
      {"width, right", 6, ' ', std::ios_base::right},
      {"width, left", 6, ' ', std::ios_base::left},
      {"width, internal", 6, ' ', std::ios_base::internal},
      {"width and fill", 7, '*', std::ios_base::left},
      {"width narrower than the contents", 1, '*', std::ios_base::right},
      {"negative width", -4, '*', std::ios_base::left},
  };
  for (const Sample& sample : samples()) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(sample.name) + ", " + row.name);
      std::ostringstream ours;
      std::ostringstream theirs;
      for (std::ostringstream* out : {&ours, &theirs}) {
        out->fill(row.fill);
        // The mask clears the other adjustment bits first. The width is set after '[' because
        // writing a character uses the width up: set earlier, it would pad the bracket instead of
        // the string.
        out->setf(row.adjust, std::ios_base::adjustfield);
        *out << '[' << std::setw(static_cast<int>(row.width));
      }
      ours << make(sample.contents) << ']' << 7;
      theirs << std::string_view(sample.contents) << ']' << 7;
      EXPECT_EQ(ours.str(), theirs.str());
      EXPECT_EQ(ours.width(), 0) << "the width applies to one item only";
    }
  }
}

// A stream buffer that accepts nothing, as a full disk does.
class refusing_buffer : public std::streambuf {
 protected:
  // Both ways into the buffer have to refuse: single characters arrive here, since there is no put
  // area, and blocks arrive at xsputn.
  int_type overflow(int_type /*c*/) override { return traits_type::eof(); }
  std::streamsize xsputn(const char* /*s*/, std::streamsize /*n*/) override { return 0; }
};

TEST(InteropTest, FailedStreamWriteSetsTheStateAStringViewWouldSet) {
  // The text has 12 characters. With width 0 the first refused write belongs to the text; with
  // width 20 there are 8 fill characters to write first, so the failure comes in the padding.
  for (const std::streamsize width : {0, 20}) {
    SCOPED_TRACE("width " + std::to_string(width));
    refusing_buffer ours_buffer;
    refusing_buffer theirs_buffer;
    std::ostream ours(&ours_buffer);
    std::ostream theirs(&theirs_buffer);
    ours << std::setw(static_cast<int>(width)) << string("Hello World.");
    theirs << std::setw(static_cast<int>(width)) << std::string_view("Hello World.");
    EXPECT_TRUE(ours.fail());
    // The exact error bits and the width left after a failure are compared with the view's, not
    // with constants, so the test does not depend on one standard library's choice.
    EXPECT_EQ(ours.rdstate(), theirs.rdstate());
    EXPECT_EQ(ours.width(), theirs.width());
  }
}

TEST(InteropTest, StreamWriteOfAMovedFromStringWritesNothing) {
  std::ostringstream out;
  out << moved_from();
  EXPECT_EQ(out.str(), "");
}

TEST(InteropTest, ViewEqualsTheContentsAndBorrowsTheBuffer) {
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.name);
    const string s = make(sample.contents);
    const std::string_view view = s.view();
    EXPECT_EQ(view, sample.contents);
    EXPECT_EQ(static_cast<int>(view.size()), s.len());
    // Equal pointers show that the view copied nothing, so it must not outlive s.
    EXPECT_EQ(view.data(), s());
  }
}

// size(), length() and data() are len() and c_str() under the names that
// generic code and std::size, std::data look for.
TEST(InteropTest, SizeLengthAndDataAreLenAndCStr) {
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.name);
    const string s = make(sample.contents);
    EXPECT_EQ(s.size(), sample.contents.size());
    EXPECT_EQ(s.length(), s.size());
    EXPECT_EQ(s.size(), static_cast<std::size_t>(s.len()));
    EXPECT_EQ(s.data(), s.c_str());
    EXPECT_EQ(std::size(s), s.size());
    EXPECT_EQ(std::data(s), s());
  }
  const string moved = moved_from();
  EXPECT_EQ(moved.size(), 0U);
  EXPECT_STREQ(moved.data(), "");
  EXPECT_EQ(string('\0', 5).length(), 0U);
#if defined(__cpp_lib_ranges)
  const string s("Hello");
  EXPECT_EQ(std::ranges::size(s), 5U);
  EXPECT_EQ(std::ranges::data(s), s());
  EXPECT_EQ(std::ranges::count(s, 'l'), 2);
#endif
}

TEST(InteropTest, RangeForVisitsEveryByteInOrder) {
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.name);
    const string s = make(sample.contents);
    std::string visited;
    for (const char c : s) {
      visited.push_back(c);
    }
    EXPECT_EQ(visited, sample.contents);
    EXPECT_EQ(s.begin(), s());
    EXPECT_EQ(s.end() - s.begin(), s.len());
  }
}

TEST(InteropTest, RangeOfAnEmptyStringIsEmpty) {
  // Zero repetitions and a null pointer must give the same empty range as a default string. The
  // cast gives the null a pointer type, so that the const char* constructor is chosen.
  for (const string& s : {string(), string('x', 0), string(static_cast<const char*>(nullptr)),
                          string("ab", 0), moved_from()}) {
    EXPECT_EQ(s.begin(), s.end());
    EXPECT_EQ(std::distance(s.begin(), s.end()), 0);
  }
}

TEST(InteropTest, StandardAlgorithmsWorkOnTheRange) {
  const string s("Hello World.");
  EXPECT_EQ(std::count(s.begin(), s.end(), 'l'), 3);
  EXPECT_EQ(std::count(s.begin(), s.end(), '\0'), 0);
  const std::string_view expected = "Hello World.";
  EXPECT_TRUE(std::equal(s.begin(), s.end(), expected.begin(), expected.end()));
  EXPECT_FALSE(std::equal(s.begin(), s.end(), expected.begin(), expected.end() - 1));
  EXPECT_EQ(std::find(s.begin(), s.end(), 'W') - s.begin(), 6);
  EXPECT_EQ(std::string(s.begin(), s.end()), "Hello World.");

  const string high("\xB3-\xB3-\xFF");
  EXPECT_EQ(std::count(high.begin(), high.end(), '\xB3'), 2);

  const string empty;
  EXPECT_EQ(std::count(empty.begin(), empty.end(), 'a'), 0);
  EXPECT_TRUE(std::equal(empty.begin(), empty.end(), expected.begin(), expected.begin()));
}

// Groups of strings that are equal under == although each is made another
// way; equal strings must hash alike.
TEST(InteropTest, EqualStringsHashAlike) {
  const std::hash<string> hash;
  // Some members reach the shared value indirectly: mid(5, 2) starts past the end of "abc" and
  // yields nothing, toupper leaves the high bytes alone, and justify with the unknown type 77 only
  // trims the blanks.
  const std::vector<std::pair<const char*, std::vector<string>>> groups = {
      {"empty",
       {string(), string(""), string('\0', 5), string("abc", 0), string("abc").mid(5, 2),
        moved_from()}},
      {"abab",
       {string("abab"), string("ab", 2), string("ab") * 2, string("ab") + "ab",
        string("xxabab").right(4), string("ABAB").tolower()}},
      {"high bytes",
       {string("\xB3\xFF"), string("\xB3") + string("\xFF"), string("\xB3\xFF").toupper(),
        string("  \xB3\xFF ").justify(77, 0)}},
  };
  for (const auto& [name, group] : groups) {
    SCOPED_TRACE(name);
    for (const string& s : group) {
      ASSERT_EQ(s, group.front());
      EXPECT_EQ(hash(s), hash(group.front())) << "contents \"" << s << '"';
    }
  }
}

// The hash of a string is std::string_view's of its bytes, and a view or a
// text of the same bytes hashes alike; a view with a NUL inside hashes all
// of its bytes, as it compares unequal to a string cut at that NUL.
TEST(InteropTest, HashIsThatOfAViewOfTheSameBytes) {
  const std::hash<string> hash;
  const std::hash<std::string_view> view_hash;
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.name);
    const string s = make(sample.contents);
    const std::string_view bytes(sample.contents);
    EXPECT_EQ(hash(s), view_hash(bytes));
    EXPECT_EQ(hash(bytes), view_hash(bytes));
    EXPECT_EQ(hash(sample.contents), view_hash(bytes));
    EXPECT_EQ(hash(sample.contents.c_str()), view_hash(bytes));
  }
  EXPECT_EQ(hash(static_cast<const char*>(nullptr)), hash(string()));
  EXPECT_EQ(hash(moved_from()), view_hash(""));
  const std::string_view with_nul("a\0b", 3);
  EXPECT_EQ(hash(with_nul), view_hash(with_nul));
  EXPECT_NE(hash(with_nul), hash(string(with_nul))) << "a string holds \"a\" alone";
}

TEST(InteropTest, UnorderedSetKeepsOneOfEachContents) {
  std::unordered_set<string> set;
  for (const char* word : {"to", "be", "or", "not", "to", "be", "", "\xB3"}) {
    set.insert(string(word));
  }
  set.insert(string());
  set.insert(string("t") + "o");
  EXPECT_EQ(set.size(), 6U);
  EXPECT_EQ(set.count(string("b") + string("e")), 1U);
  EXPECT_EQ(set.count(string("\xB3")), 1U);
  EXPECT_EQ(set.count(string()), 1U);
  EXPECT_EQ(set.count(string("TO")), 0U);
  EXPECT_EQ(set.count(string("t")), 0U);
}

#if defined(__cpp_lib_generic_unordered_lookup)
// With a transparent equality, a map keyed by strings is searched by a view,
// a std::string or a text, each compared with the keys as `==` compares it.
TEST(InteropTest, ATransparentMapFindsKeysByViewsAndTexts) {
  std::unordered_map<string, int, std::hash<string>, std::equal_to<>> counts;
  for (const std::string_view word : {"to", "be", "or", "not", "to", "be", "", "\xB3"}) {
    ++counts[string(word)];
  }
  ASSERT_EQ(counts.size(), 6U);
  const std::string line = "to be";
  const auto found = counts.find(std::string_view(line).substr(3));
  ASSERT_NE(found, counts.end());
  EXPECT_EQ(found->first, "be");
  EXPECT_EQ(found->second, 2);
  EXPECT_EQ(counts.count(std::string_view(line).substr(0, 2)), 1U);
  EXPECT_EQ(counts.count(std::string("not")), 1U);
  EXPECT_EQ(counts.count("or"), 1U);
  EXPECT_TRUE(counts.contains("\xB3"));
  EXPECT_TRUE(counts.contains(""));
  EXPECT_TRUE(counts.contains(static_cast<const char*>(nullptr))) << "a null text is \"\"";
  EXPECT_FALSE(counts.contains("t"));
  EXPECT_FALSE(counts.contains(std::string_view("to\0", 3))) << "a view's NUL is a byte of it";
  EXPECT_EQ(counts.equal_range(std::string_view("to")).first->second, 2);
}
#endif

}  // namespace
