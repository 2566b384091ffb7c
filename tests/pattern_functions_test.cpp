// SPDX-License-Identifier: MIT
// index, split, gsub, sub and substr.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lexiweft/string.hpp"
#include "reference_model.hpp"
#include "repeat.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::string;
using lexiweft_test::address_of;
using lexiweft_test::contents;
using lexiweft_test::repeat;

// Checks the pattern functions in two ways: tables of worked cases fix counts and contents by
// example, and generated or long inputs are compared with the functions in namespace reference.
// Results of split go through run_split, which owns the array, and expect_array, which compares it
// without running past its end. The later tests go through the two _as_modelled helpers, which
// call the library and the model on the same input. Many tests also compare buffer addresses, to
// show that an argument was left alone or that a replacement gave the subject new storage.
TEST(Index, FindsTheFirstOccurrence) {
  struct Row {
    const char* subject;
    const char* pattern;
    int expected;
  };
  const Row rows[] = {
      {"HELLO WORLD.", "WOR", 6},
      {"HELLO WORLD.", "wor", -1},
      {"HELLO WORLD.", "HELLO", 0},
      {"HELLO WORLD.", "", 0},
      {"", "", 0},
      {"ab", "abc", -1},
      {"", "a", -1},
      {"aab", "ab", 1},
      {"abcabc", "cab", 2},
      {"abc", "abc", 0},
      {"abc", "c", 2},
      {"x\xB3\xB3", "\xB3", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.pattern + "\" in \"" + row.subject + "\"");
    const string subject(row.subject);
    const string pattern(row.pattern);
    EXPECT_EQ(lexiweft::index(subject, pattern), row.expected);
    EXPECT_EQ(lexiweft::index(subject, row.pattern), row.expected);
    EXPECT_STREQ(subject(), row.subject);
    EXPECT_STREQ(pattern(), row.pattern);
  }
}

TEST(Index, ASubjectIsFoundInItselfAtZero) {
  // The same object is passed as subject and pattern. The empty text is included because an empty
  // pattern is found at 0 even where there is nothing to search.
  for (const char* text : {"", "abc"}) {
    SCOPED_TRACE(text);
    const string s(text);
    EXPECT_EQ(lexiweft::index(s, s), 0);
  }
}

// Runs split and takes ownership of the array it makes.
struct split_result {
  int pieces;
  // Frees with delete[], which an array handed out by split needs.
  std::unique_ptr<string[]> array;
};

split_result run_split(const string& subject, const string& delimiter) {
  string* array = nullptr;
  const int pieces = lexiweft::split(subject, array, delimiter);
  return {pieces, std::unique_ptr<string[]>(array)};
}

// Checks the pieces and the empty elements after them. Only the pieces are
// known to exist until the count is right, so a wrong count stops there
// rather than reading past the end of a smaller array.
void expect_array(const split_result& result, int pieces,
                  const std::vector<std::string>& elements) {
  // Fatal, because the loop below indexes the array. It returns from this helper only, so the
  // calling test goes on with its next row.
  ASSERT_NE(result.array, nullptr);
  EXPECT_EQ(result.pieces, pieces);
  // With the right count the whole row is compared, the empty rest included. With 2 pieces where 3
  // pieces and 4 elements are expected, min(4, 2) leaves 2 elements to read. The inner max turns a
  // negative count into 0 before the cast, which would otherwise make it a huge size.
  const std::size_t known =
      result.pieces == pieces
          ? elements.size()
          : std::min(elements.size(), static_cast<std::size_t>(std::max(result.pieces, 0)));
  for (std::size_t i = 0; i < known; ++i) {
    EXPECT_EQ(contents(result.array[i]), elements[i]) << "element " << i;
  }
}

TEST(Split, CutsAtEachOccurrenceIntoAnArrayOfTheCountedSize) {
  struct Row {
    const char* name;
    const char* subject;
    const char* delimiter;
    int result;
    std::vector<std::string> array;  // every element, pieces and empty rest
  };
  // The array is sized by overlapping occurrences, while the cuts do not overlap. In "aaaa", "aa"
  // occurs at 0, 1 and 2, which gives 4 elements, but the cuts fall at 0 and 2 only, which gives 3
  // pieces and one empty element over. In "ababa", "aba" occurs at 0 and 2, so there are 3
  // elements, but the cut at 0 uses up the byte at 2 and leaves "ba" as the second and last piece.
  const Row rows[] = {
      {"path", "d:\\prog\\kestro\\str", "\\", 4, {"d:", "prog", "kestro", "str"}},
      {"empty subject", "", ":", 1, {""}},
      {"delimiter first", ":a", ":", 2, {"", "a"}},
      {"delimiter last", "a:", ":", 2, {"a", ""}},
      {"adjacent delimiters", "a::b", ":", 3, {"a", "", "b"}},
      {"no delimiter", "abc", ":", 1, {"abc"}},
      {"delimiter longer than subject", "ab", "abc", 1, {"ab"}},
      {"overlapping, odd", "aaa", "aa", 2, {"", "a", ""}},
      {"overlapping, even", "aaaa", "aa", 3, {"", "", "", ""}},
      {"overlapping, three bytes", "ababa", "aba", 2, {"", "ba", ""}},
      {"too short to overlap", "abab", "aba", 2, {"", "b"}},
      {"only delimiters", "abcabc", "abc", 3, {"", "", ""}},
      {"high bytes", "\xB3x\xB3", "\xB3", 3, {"", "x", ""}},
      {"empty delimiter", "abc", "", 3, {"a", "b", "c"}},
      {"empty delimiter, one byte", "\xB3", "", 1, {"\xB3"}},
      {"empty delimiter, empty subject", "", "", 1, {""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const string subject(row.subject);
    const string delimiter(row.delimiter);
    // Kept to show that split leaves the subject in the same buffer, not merely with equal
    // contents.
    const char* const buffer = subject();
    const split_result result = run_split(subject, delimiter);
    expect_array(result, row.result, row.array);
    EXPECT_EQ(subject(), buffer);
    EXPECT_STREQ(subject(), row.subject);
    EXPECT_STREQ(delimiter(), row.delimiter);
  }
}

TEST(Split, NeitherReadsNorReleasesTheFormerArray) {
  string earlier("earlier");
  // The pointer starts at a single local object that did not come from new[]. Split has to treat
  // it as output only: deleting it would be undefined, and reading elements past the first would
  // run off the object.
  string* array = &earlier;
  const int pieces = lexiweft::split(string("a:b"), array, ":");
  const std::unique_ptr<string[]> owner(array);
  EXPECT_EQ(pieces, 2);
  EXPECT_NE(array, &earlier);
  EXPECT_EQ(contents(earlier), "earlier");
  EXPECT_EQ(contents(array[0]), "a");
  EXPECT_EQ(contents(array[1]), "b");
}

TEST(Split, TheSubjectMayBeItsOwnDelimiter) {
  struct Row {
    const char* subject;
    int result;
    std::vector<std::string> array;
  };
  // "abc" is found in itself at 0, with nothing before or after it, hence two empty pieces. The
  // empty string follows the rule for an empty delimiter instead and gives one empty piece.
  const Row rows[] = {{"abc", 2, {"", ""}}, {"", 1, {""}}, {"a", 2, {"", ""}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.subject);
    const string s(row.subject);
    const split_result result = run_split(s, s);
    expect_array(result, row.result, row.array);
    EXPECT_STREQ(s(), row.subject);
  }
}

TEST(Gsub, ReplacesUpToTheLimitAndCounts) {
  struct Row {
    const char* name;
    bool first_only;  // sub instead of gsub
    const char* pattern;
    const char* replacement;
    int limit;
    const char* before;
    int result;
    const char* after;
  };
  // The limit means two things. For a pattern with bytes, 0 or less sets no bound. For an empty
  // pattern it is the number of copies put in front, so 3 turns "ab" into "XXXab" and 0 or less
  // does nothing. Scanning resumes after each occurrence in the original text: "aaa" with "aa" by
  // "b" matches at 0 and leaves a lone "a", giving "ba"; "aabb" with "ab" by "ba" matches at 1 and
  // gives "abab", whose new "ab" is not replaced again.
  const Row rows[] = {
      {"path", false, "\\", "/", 10000, "d:\\prog\\kestro\\str", 3, "d:/prog/kestro/str"},
      {"replacement holds the pattern", false, "x", "xx", 10000, "xyx", 2, "xxyxx"},
      {"no overlapping occurrences", false, "aa", "b", 10000, "aaa", 1, "ba"},
      {"no rescan of the replacement", false, "ab", "ba", 10000, "aabb", 1, "abab"},
      {"empty replacement", false, "l", "", 10000, "hello", 2, "heo"},
      {"limit 2", false, "l", "L", 2, "hello world", 2, "heLLo world"},
      {"limit 0 sets no bound", false, "l", "L", 0, "hello", 2, "heLLo"},
      {"limit -1 sets no bound", false, "l", "L", -1, "hello", 2, "heLLo"},
      {"limit INT_MIN sets no bound", false, "l", "L", INT_MIN, "hello", 2, "heLLo"},
      {"limit 1", false, "l", "L", 1, "hello", 1, "heLlo"},
      {"limit above the occurrences", false, "l", "L", 3, "hello", 2, "heLLo"},
      {"pattern longer than subject", false, "abc", "Z", 10000, "ab", 0, "ab"},
      {"empty pattern, limit 3", false, "", "X", 3, "ab", 3, "XXXab"},
      {"empty pattern, limit 1", false, "", "X", 1, "ab", 1, "Xab"},
      {"empty pattern, limit 0", false, "", "X", 0, "ab", 0, "ab"},
      {"empty pattern, limit -1", false, "", "X", -1, "ab", 0, "ab"},
      {"empty pattern, limit INT_MIN", false, "", "X", INT_MIN, "ab", 0, "ab"},
      {"empty pattern, empty subject", false, "", "X", 2, "", 2, "XX"},
      {"empty pattern, empty replacement", false, "", "", 3, "ab", 3, "ab"},
      {"adjacent occurrences removed", false, "a", "", 10000, "aaaa", 4, ""},
      {"adjacent pairs removed", false, "aa", "", 10000, "aaaa", 2, ""},
      {"whole subject", false, "abc", "", 10000, "abc", 1, ""},
      {"replacement joins with the rest", false, "ab", "a", 10000, "abb", 1, "ab"},
      {"same replacement as pattern", false, "ab", "ab", 10000, "abab", 2, "abab"},
      {"empty subject", false, "a", "b", 10000, "", 0, ""},
      {"high bytes", false, "\xB3", "|", 10000, "\xB3-\xB3", 2, "|-|"},
      {"case matters", false, "l", "L", 10000, "HELLO", 0, "HELLO"},
      {"sub", true, "LO", "P ME,", 1, "HELLO WORLD.", 1, "HELP ME, WORLD."},
      {"sub, not found", true, "ZZ", "Q", 1, "HELLO WORLD.", 0, "HELLO WORLD."},
      {"sub, empty pattern", true, "", "X", 1, "ab", 1, "Xab"},
      {"sub, first of several", true, "bc", "x", 1, "abcabc", 1, "axabc"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const string pattern(row.pattern);
    const string replacement(row.replacement);
    string subject(row.before);
    // Held as an integer, so that it can still be compared once the buffer it came from may have
    // been released.
    const std::uintptr_t before = address_of(subject);
    const int result = row.first_only ? lexiweft::sub(pattern, replacement, subject)
                                      : lexiweft::gsub(pattern, replacement, subject, row.limit);
    EXPECT_EQ(result, row.result);
    EXPECT_STREQ(subject(), row.after);
    // A count of 0 must leave the subject in its old buffer. Any other count must give it a new
    // one, even when the contents come out equal, as with "ab" replaced by "ab", or with an empty
    // pattern and an empty replacement at limit 3.
    if (result == 0) {
      EXPECT_EQ(address_of(subject), before);
    } else {
      EXPECT_NE(address_of(subject), before);
    }
    EXPECT_STREQ(pattern(), row.pattern);
    EXPECT_STREQ(replacement(), row.replacement);
  }
}

TEST(Gsub, TheDefaultLimitIs10000) {
  // Five bytes more than the default limit, so that exactly five are left unreplaced at the end.
  string subject('a', 10005);
  EXPECT_EQ(lexiweft::gsub("a", "b", subject), 10000);
  EXPECT_EQ(contents(subject), std::string(10000, 'b') + "aaaaa");
}

TEST(Gsub, AnyArgumentMayBeTheSubjectItself) {
  struct Row {
    const char* name;
    const char* before;
    // A function pointer lets each row choose which arguments are the subject; the lambdas capture
    // nothing, so they convert to it.
    int (*call)(string& s);
    int result;
    const char* after;
  };
  // Pattern and replacement may share the subject's buffer, so they must stay readable until the
  // result is complete. In gsub("a", s, s) on "aba", each of the two "a" becomes "aba" around the
  // old "b", giving "abababa"; a replacement read from a half-changed subject would differ. On the
  // empty string the pattern is empty, so the default limit of 10000 is the count, though nothing
  // is added.
  const Row rows[] = {
      {"gsub(s, s, s)", "ab", [](string& s) { return lexiweft::gsub(s, s, s); }, 1, "ab"},
      {"gsub(s, s, s) on empty", "", [](string& s) { return lexiweft::gsub(s, s, s); }, 10000, ""},
      {"gsub(s, \"x\", s)", "abab", [](string& s) { return lexiweft::gsub(s, "x", s); }, 1, "x"},
      {"gsub(\"a\", s, s)", "aba", [](string& s) { return lexiweft::gsub("a", s, s); }, 2,
       "abababa"},
      {"gsub(\"\", s, s, 2)", "ab", [](string& s) { return lexiweft::gsub("", s, s, 2); }, 2,
       "ababab"},
      {"gsub(own tail, \"x\", s)", "abcbc", [](string& s) { return lexiweft::gsub(s(3), "x", s); },
       2, "axx"},
      {"sub(s, \"\", s)", "ab", [](string& s) { return lexiweft::sub(s, "", s); }, 1, ""},
      {"sub(s, s, s)", "ab", [](string& s) { return lexiweft::sub(s, s, s); }, 1, "ab"},
      {"pattern is the replacement", "banana",
       [](string& s) {
         const string an("an");
         return lexiweft::gsub(an, an, s);
       },
       2, "banana"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    string s(row.before);
    EXPECT_EQ(row.call(s), row.result);
    EXPECT_STREQ(s(), row.after);
  }
}

TEST(Gsub, TooLongResultsThrowUpFrontAndChangeNothing) {
  struct Row {
    const char* name;
    const char* pattern;
    string replacement;
    int limit;
  };
  // Each result must be measured without overflow before anything is written. The first row asks
  // for 3,000,000,002 bytes, more than a 32-bit int holds. In the third, max_length - 1 copies of
  // one byte and the two bytes of "ab" come to max_length + 1. In the last, 4 times 2^30 is 2^32,
  // so a size kept in 32 bits would come to just the 2 bytes of "ab" and seem to fit.
  const Row rows[] = {
      {"1000 bytes put in front 3000000 times", "", string('x', 1000), 3000000},
      {"one byte put in front INT_MAX times", "", string("x"), INT_MAX},
      {"one byte past max_length", "", string("x"), string::max_length - 1},
      {"four bytes put in front 2^30 times, a 32-bit size of 0", "", string("abcd"), 1 << 30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    string subject("ab");
    // The same buffer and contents after the throw show that the subject was not touched before
    // the length was refused.
    const char* const buffer = subject();
    EXPECT_THROW(lexiweft::gsub(row.pattern, row.replacement, subject, row.limit),
                 std::length_error);
    EXPECT_EQ(subject(), buffer);
    EXPECT_STREQ(subject(), "ab");
  }

  // Every byte of the subject replaced by a long replacement; 65536 times
  // 65536 bytes is a 32-bit size of 0.
  for (const int n : {50000, 65536}) {
    SCOPED_TRACE(std::to_string(n) + " bytes replaced by " + std::to_string(n) + " each");
    string subject('a', n);
    const char* const buffer = subject();
    // The limit of 0 lifts the default of 10000, so that every byte counts. 50000 times 50000 is
    // 2,500,000,000, which a signed 32-bit number would wrap to a negative value, a different
    // failure from the wrap to 0 at 65536.
    EXPECT_THROW(lexiweft::gsub("a", string('b', n), subject, 0), std::length_error);
    EXPECT_EQ(subject(), buffer);
    EXPECT_EQ(contents(subject), std::string(static_cast<std::size_t>(n), 'a'));
  }
}

TEST(Gsub, AnEmptyPatternAndReplacementCountUpToAHugeLimitAtOnce) {
  string subject("ab");
  // The length stays at 2 whatever the count, so the length check must not refuse this call.
  // Taking one step for each repetition would mean 2,147,483,647 steps.
  EXPECT_EQ(lexiweft::gsub("", "", subject, INT_MAX), INT_MAX);
  EXPECT_STREQ(subject(), "ab");
}

// Views of bytes, std::string and std::string_view, read up to their first
// NUL wherever a text goes. Each row is tried with the view kinds in every
// position, beside a string and a text, which read the same bytes.
TEST(Index, TakesViewsOfBytesUpToTheirFirstNul) {
  struct Row {
    std::string subject;
    std::string pattern;
    int expected;
  };
  // The last row has two texts that differ as std::string but both read as "a", so the pattern is
  // found at 0.
  const Row rows[] = {
      {"HELLO WORLD.", "WOR", 6},
      {"HELLO WORLD.", "wor", -1},
      {"abc", "", 0},
      {"", "", 0},
      {"", "a", -1},
      {"aab", "ab", 1},
      {"x\xB3\xB3", "\xB3", 1},
      {std::string("ab\0cd", 5), "cd", -1},  // the subject ends at its NUL
      {"abcd", std::string("c\0x", 3), 2},   // and so does the pattern
      {"abcd", std::string("\0cd", 3), 0},   // which is then empty
      {std::string("a\0a", 3), std::string("a\0b", 3), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("\"" + row.pattern + "\" in \"" + row.subject + "\"");
    const std::string& s = row.subject;
    const std::string& p = row.pattern;
    // The views span every byte of the std::string, NULs included, so the cut at the first NUL is
    // left to the library.
    const std::string_view sv = s;
    const std::string_view pv = p;
    const string ls(sv);
    const string lp(pv);
    EXPECT_EQ(lexiweft::index(s, p), row.expected);
    EXPECT_EQ(lexiweft::index(sv, pv), row.expected);
    EXPECT_EQ(lexiweft::index(s, pv), row.expected);
    EXPECT_EQ(lexiweft::index(sv, p), row.expected);
    EXPECT_EQ(lexiweft::index(ls, p), row.expected);
    EXPECT_EQ(lexiweft::index(ls, pv), row.expected);
    EXPECT_EQ(lexiweft::index(s, lp), row.expected);
    EXPECT_EQ(lexiweft::index(sv, lp), row.expected);
    EXPECT_EQ(lexiweft::index(s.c_str(), pv), row.expected);
    EXPECT_EQ(lexiweft::index(sv, p.c_str()), row.expected);
    // Measured on lp, which holds the pattern as the library reads it. The pattern made of 'c', a
    // NUL and 'x' therefore counts as one byte and is tried as a char too.
    if (lp.len() == 1) {
      EXPECT_EQ(lexiweft::index(sv, lp[0]), row.expected);
    }
  }
}

TEST(Index, AViewSubjectIsReadNoFurtherThanItsEnd) {
  // The bytes after the view are there, but not the view's.
  const char bytes[] = "abcdef";
  // "cd" does occur at 2 in the whole array, but only its "c" lies inside the view, so a match
  // here would mean that the search read past the view's end.
  EXPECT_EQ(lexiweft::index(std::string_view(bytes, 3), "cd"), -1);
  EXPECT_EQ(lexiweft::index(std::string_view(bytes, 3), 'd'), -1);
  EXPECT_EQ(lexiweft::index(std::string_view(bytes, 3), std::string("bc")), 1);
  // A pattern that views the subject itself.
  const std::string s = "xyzxyz";
  // The view is "yz" at offset 4, yet the answer is 1: the bytes of the pattern count, not where
  // they are stored.
  EXPECT_EQ(lexiweft::index(s, std::string_view(s).substr(4)), 1);
  const string t("abab");
  EXPECT_EQ(lexiweft::index(t, std::string_view(t).substr(2)), 0);
}

TEST(Split, TakesViewsOfBytesUpToTheirFirstNul) {
  struct Row {
    std::string subject;
    std::string delimiter;
    int result;
    std::vector<std::string> array;
  };
  // Rows with a NUL inside give the length explicitly. In the last one the delimiter starts with
  // the NUL and so reads as empty, which cuts "ab" into its bytes instead of at the "b".
  const Row rows[] = {
      {"a::b", ":", 3, {"a", "", "b"}},
      {"aaaa", "aa", 3, {"", "", "", ""}},
      {"", ",", 1, {""}},
      {"ab", "", 2, {"a", "b"}},
      {std::string("a,b\0,c", 6), ",", 2, {"a", "b"}},
      {"a,b", std::string(",\0b", 3), 2, {"a", "b"}},
      {"ab", std::string("\0b", 2), 2, {"a", "b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("\"" + row.subject + "\" at \"" + row.delimiter + "\"");
    const std::string& s = row.subject;
    const std::string& d = row.delimiter;
    const std::string_view sv = s;
    const std::string_view dv = d;
    const string ls(sv);
    const string ld(dv);
    // Generic, so that each call below passes its own pair of types to split rather than
    // converting both to string first. The array goes straight into a unique_ptr and is freed on
    // every path out of expect_array.
    const auto check = [&](const auto& subject, const auto& delimiter) {
      string* array = nullptr;
      const int pieces = lexiweft::split(subject, array, delimiter);
      expect_array({pieces, std::unique_ptr<string[]>(array)}, row.result, row.array);
    };
    check(s, d);
    check(sv, dv);
    check(s, dv);
    check(sv, d);
    check(ls, d);
    check(ls, dv);
    check(s, ld);
    check(sv, ld);
    check(s.c_str(), dv);
    check(sv, d.c_str());
    if (ld.len() == 1) {
      check(sv, ld[0]);
    }
  }
}

TEST(Gsub, TakesViewsOfBytesUpToTheirFirstNul) {
  struct Row {
    const char* subject;
    std::string pattern;
    std::string replacement;
    int limit;
    int result;
    const char* after;
  };
  // A NUL at the front of the pattern makes it empty, and an empty pattern with limit 0 replaces
  // nothing, so "a,b" stays as it is although a comma follows the NUL.
  const Row rows[] = {
      {"d:\\prog\\str", "\\", "/", 10000, 2, "d:/prog/str"},
      {"a,b,c", ",", ";", 1, 1, "a;b,c"},
      {"a,b,c", ",", "", 0, 2, "abc"},
      {"ab", "", "-", 2, 2, "--ab"},
      {"a,b", std::string(",\0b", 3), ";", 0, 1, "a;b"},
      {"a,b", ",", std::string(";\0x", 3), 0, 1, "a;b"},
      {"a,b", std::string("\0,", 2), "x", 0, 0, "a,b"},  // an empty pattern, no limit
      {"banana", "an", "an", 0, 2, "banana"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("\"" + row.pattern + "\" by \"" + row.replacement + "\" in " + row.subject);
    const std::string& p = row.pattern;
    const std::string& r = row.replacement;
    const std::string_view pv = p;
    const std::string_view rv = r;
    const string lp(pv);
    const string lr(rv);
    // Every call starts from a fresh subject, because gsub and sub change theirs in place and a
    // second pair of types would otherwise see the first one's result.
    const auto check = [&](const auto& pattern, const auto& replacement) {
      string subject(row.subject);
      EXPECT_EQ(lexiweft::gsub(pattern, replacement, subject, row.limit), row.result);
      EXPECT_STREQ(subject(), row.after);
      // sub is gsub stopped after one replacement, so a row with limit 1 serves for both, with the
      // same count and contents.
      if (row.limit == 1) {
        string once(row.subject);
        EXPECT_EQ(lexiweft::sub(pattern, replacement, once), row.result);
        EXPECT_STREQ(once(), row.after);
      }
    };
    check(p, r);
    check(pv, rv);
    check(p, rv);
    check(lp, r);
    check(pv, lr);
    check(p.c_str(), rv);
    check(pv, r.c_str());
    if (lp.len() == 1) {
      check(lp[0], rv);
    }
    // An empty replacement has length 0 and is left out here; one cut by a NUL to a single ";" is
    // included.
    if (lr.len() == 1) {
      check(pv, lr[0]);
    }
  }
}

TEST(Gsub, AViewArgumentMayViewTheSubjectItself) {
  string s("abcbc");
  // The pattern is a view into the very buffer that the call replaces. It reads "bc" and occurs at
  // 1 and 3, so both occurrences must be found and replaced before the old bytes go away.
  EXPECT_EQ(lexiweft::gsub(std::string_view(s).substr(3), std::string_view("x"), s), 2);
  EXPECT_STREQ(s(), "axx");
  string t("aba");
  EXPECT_EQ(lexiweft::gsub(std::string("a"), std::string_view(t), t), 2);
  EXPECT_STREQ(t(), "abababa");
  string u("ab");
  EXPECT_EQ(lexiweft::sub(std::string_view(u), std::string(""), u), 1);
  EXPECT_STREQ(u(), "");
}

TEST(Substr, TakesAtMostTheCountFromThePosition) {
  struct Row {
    const char* subject;
    int position;
    int max_count;
    const char* expected;
  };
  // A negative position uses up part of the count: from -1 with a count of 2 the range covers
  // positions -1 and 0, which leaves only "a". From INT_MIN even a count of INT_MAX ends at -1,
  // before the first byte, so the result is empty. Position 2 with INT_MAX must still give "c",
  // although their sum does not fit in an int. A position at or past the end, or a count of 0 or
  // less, gives an empty string.
  const Row rows[] = {
      {"This is only a test", 8, 10000, "only a test"},
      {"Please stand by...", 7, 5, "stand"},
      {"abc", 1, 10000, "bc"},
      {"abc", 3, 10000, ""},
      {"abc", 5, 10000, ""},
      {"abc", 1, 0, ""},
      {"abc", 0, 2, "ab"},
      {"abc", -1, 2, "a"},
      {"abc", -1, 10000, "abc"},
      {"abc", 1, -1, ""},
      {"abc", INT_MIN, 10000, ""},
      {"abc", INT_MIN, INT_MAX, ""},
      {"abc", INT_MAX, INT_MAX, ""},
      {"abc", 2, INT_MAX, "c"},
      {"", 0, 10000, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.subject) + " from " + std::to_string(row.position) + ", " +
                 std::to_string(row.max_count));
    const string subject(row.subject);
    const char* const buffer = subject();
    EXPECT_EQ(contents(lexiweft::substr(subject, row.position, row.max_count)), row.expected);
    EXPECT_EQ(subject(), buffer);
    EXPECT_STREQ(subject(), row.subject);
  }
}

TEST(Substr, TheDefaultMaximumCountIs10000) {
  const string subject("This is only a test");
  EXPECT_EQ(contents(lexiweft::substr(subject, 8)), "only a test");
  // Longer than the default count, so that both bounds show: from 0 the count stops the result at
  // 10000, and from 15000 the end of the subject stops it at 5000.
  const string long_subject('x', 20000);
  EXPECT_EQ(lexiweft::substr(long_subject, 0).len(), 10000);
  EXPECT_EQ(lexiweft::substr(long_subject, 15000).len(), 5000);
}

// Generated inputs, checked against the reference model that the fuzz
// program also holds the library to.

// Checks gsub and sub on one input against the model, for one limit.
void expect_gsub_as_modelled(const std::string& pattern, const std::string& replacement,
                             const std::string& before, int limit) {
  // The model's gsub also changes its third argument in place, so it works on a copy and leaves
  // the original text for the library's turn.
  std::string expected = before;
  const int expected_count = reference::gsub(pattern, replacement, expected, limit);
  // The library gets its arguments as C texts and the model as std::string, so the inputs must
  // hold no NUL, or the two would read different bytes.
  string subject(before.c_str());
  const int count = lexiweft::gsub(pattern.c_str(), replacement.c_str(), subject, limit);
  // The assertions are fatal, but they leave only this helper; the test that called it continues
  // with the next input.
  ASSERT_EQ(count, expected_count);
  ASSERT_EQ(contents(subject), expected);
  // sub takes no limit, so it is compared once, at the limit whose meaning it shares, and not
  // again for each other limit.
  if (limit == 1) {
    std::string expected_first = before;
    const int expected_first_count = reference::sub(pattern, replacement, expected_first);
    string first(before.c_str());
    ASSERT_EQ(lexiweft::sub(pattern.c_str(), replacement.c_str(), first), expected_first_count);
    ASSERT_EQ(contents(first), expected_first);
  }
}

// Checks index and split on one input against the model.
void expect_split_and_index_as_modelled(const std::string& subject_text,
                                        const std::string& delimiter) {
  const string subject(subject_text.c_str());
  const string pattern(delimiter.c_str());
  // Uses the split delimiter as the pattern for index, so one input serves both functions.
  ASSERT_EQ(lexiweft::index(subject, pattern), reference::index(subject_text, delimiter));
  const reference::split_result expected = reference::split(subject_text, delimiter);
  const split_result result = run_split(subject, pattern);
  ASSERT_EQ(result.pieces, expected.count);
  expect_array(result, expected.count, expected.array);
}

// Makes a repeatable stream of texts: std::mt19937 gives the same numbers for a seed everywhere,
// and next reduces them with a plain remainder rather than a library distribution, whose results
// may vary between implementations. Each call advances the engine, so a text depends on the seed
// and on all calls before it; adding or reordering calls changes every later input.
class text_generator {
 public:
  explicit text_generator(std::uint32_t seed) : engine_(seed) {}

  // A text of 0 to max_length bytes over a small alphabet, so that
  // occurrences, overlaps and adjacent matches are frequent.
  std::string next(std::size_t max_length) {
    // 'a' is listed twice and so makes up half of the bytes, with a quarter each for the others.
    // '\xB3' brings in a byte that is negative where char is signed. There is no NUL, so the texts
    // survive being passed as C texts.
    static constexpr char alphabet[] = {'a', 'b', 'a', '\xB3'};
    // The + 1 makes max_length itself possible. With 3 the lengths are 0 to 3, so about a quarter
    // of the patterns are empty. max_length must be less than the largest size_t, or the sum wraps
    // to 0 and there is no remainder to take.
    const std::size_t length = engine_() % (max_length + 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      // sizeof equals the number of entries, since each is one byte and a braced list adds no
      // terminating NUL.
      text += alphabet[engine_() % sizeof alphabet];
    }
    return text;
  }

 private:
  std::mt19937 engine_;
};

TEST(PatternProperties, GsubAgreesWithTheReferenceForEveryLimit) {
  text_generator generate(20240611U);
  for (int i = 0; i < 4000; ++i) {
    // Drawn in separate statements to fix their order. As arguments of a single call they could be
    // evaluated in any order, and the same seed could then give different inputs.
    const std::string pattern = generate.next(3);
    const std::string replacement = generate.next(3);
    const std::string before = generate.next(10);
    // -1 and 0 test the lack of a bound, or no insertion for an empty pattern; 1 brings in sub as
    // well; 2 to 4 can stop partway through a subject of at most 10 bytes.
    for (int limit = -1; limit <= 4; ++limit) {
      SCOPED_TRACE("gsub(\"" + pattern + "\", \"" + replacement + "\", \"" + before + "\", " +
                   std::to_string(limit) + ")");
      expect_gsub_as_modelled(pattern, replacement, before, limit);
    }
  }
}

// gsub moves a short piece with one 16-byte copy only where 16 bytes remain
// in both the subject and the result; near their ends, and in subjects and
// results shorter than that, it copies the piece alone.
TEST(PatternProperties, GsubAgreesWithTheReferenceNearTheEndsOfShortTexts) {
  // Up to 40 bytes, so that subjects lie below, at and well above the 16-byte copy, and every
  // distance from the end comes up.
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t spacing = 1; spacing <= 18; ++spacing) {
      std::string subject(length, 'x');
      // Puts an 'a' at every spacing-th byte: length 10 and spacing 3 mark 2, 5 and 8, leaving
      // pieces of two 'x' between them. Spacings of 1 to 18 give pieces of 0 to 17 bytes for the
      // pattern "a", on both sides of 16.
      for (std::size_t i = spacing - 1; i < length; i += spacing) {
        subject[i] = 'a';
      }
      for (const char* pattern : {"a", "xa"}) {
        // The replacements make the result shorter than the subject, as long, or longer, so the
        // end of the result and the end of the subject come near at different moments. The one of
        // 17 bytes is itself longer than a single 16-byte copy.
        for (const std::string& replacement :
             {std::string(), std::string("R"), std::string(3, 'R'), std::string(17, 'R')}) {
          SCOPED_TRACE("gsub(\"" + std::string(pattern) + "\", \"" + replacement + "\", \"" +
                       subject + "\")");
          expect_gsub_as_modelled(pattern, replacement, subject, 0);
        }
      }
    }
  }
}

TEST(PatternProperties, SplitAndIndexAgreeWithTheReference) {
  text_generator generate(7U);
  for (int i = 0; i < 4000; ++i) {
    const std::string delimiter = generate.next(3);
    const std::string subject = generate.next(10);
    SCOPED_TRACE("\"" + subject + "\" at \"" + delimiter + "\"");
    expect_split_and_index_as_modelled(subject, delimiter);
  }
}

// Long subjects: more occurrences than split and gsub record on their first
// scan, subjects that the searcher reads in several blocks, and inputs on
// which it falls back on its search with a linear worst case.
struct long_input {
  const char* name;
  std::string subject;
  std::string pattern;
};

// Counts and shapes both matter here. The commas occur 900 times and the pairs of "a" 1000 times
// without overlap. "needlex " agrees with "needles" for six bytes before it fails. In the row with
// a break, the pattern is 80 bytes of "ab", then "cb", then 80 more; it agrees for 80 bytes at
// every even offset of the subject and fails there, until it matches at 3920.
std::vector<long_input> long_inputs() {
  const std::string half = repeat("ab", 40);
  return {
      {"dense one-byte occurrences", repeat("ab,cd,,e", 300), ","},
      {"dense three-byte occurrences", repeat("ab | c |  | d", 150), " | "},
      {"overlapping occurrences", repeat("a", 2000), "aa"},
      {"occurrences with a border", repeat("abababc", 300), "abab"},
      {"one occurrence at the end", repeat("needlex ", 500) + "needles", "needles"},
      {"no occurrence", repeat("needlex ", 500), "needles"},
      {"a break in a periodic subject", repeat("ab", 2000) + "cb" + half, half + "cb" + half},
      {"a periodic pattern in runs", repeat(repeat("aab", 100) + "aaa", 6),
       repeat("aab", 40) + "aaa"},
      {"a long run", repeat("a", 3000), repeat("a", 300)},
  };
}

TEST(PatternProperties, LongSubjectsAgreeWithTheReference) {
  for (const long_input& input : long_inputs()) {
    SCOPED_TRACE(input.name);
    // Done once per input, since neither function depends on the replacement or the limit.
    expect_split_and_index_as_modelled(input.subject, input.pattern);
    // From empty to six bytes, so that results both shrink and grow against patterns of different
    // lengths.
    for (const std::string replacement : {"", ";", "#|#", "<<<>>>"}) {
      // 511, 512 and 513 stop just before, at and just after 512 replacements in the inputs that
      // have more than that. 10000 is above every count here and must therefore agree with 0,
      // which sets no bound.
      for (const int limit : {0, 1, 511, 512, 513, 10000}) {
        SCOPED_TRACE("by \"" + replacement + "\", limit " + std::to_string(limit));
        expect_gsub_as_modelled(input.pattern, replacement, input.subject, limit);
      }
    }
  }
}

}  // namespace
