// SPDX-License-Identifier: MIT
// concat of texts and of parts, and join of ranges and iterators.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <forward_list>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::concat;
using lexiweft::join;
using lexiweft::string;
using lexiweft_test::contents;

// A separator of each kind of part.
using part = std::variant<string, const char*, char, std::string_view, std::string>;

// Strings, texts and characters alone go through the list of texts; the
// first 16 are measured once and any further ones twice, so the rows reach
// past 16.
TEST(Concat, TakesListsOfTextsAndLongRunsOfParts) {
  const string s("s");
  struct Row {
    const char* name;
    string result;
    std::string expected;
  };
  const Row rows[] = {
      {"empty list", concat({}), ""},
      {"list with a null text", concat({"ab", nullptr, "cd"}), "abcd"},
      {"list of 20 texts", concat({"a", "b", "c", "d", "e", "f", "g",  "h",   "i", "j",
                                   "k", "l", "m", "n", "o", "p", "qq", "rrr", "",  "tttt"}),
       "abcdefghijklmnopqqrrrtttt"},
      {"17 parts of every text-like kind",
       concat('a', s, "b", nullptr, '\0', s(), "cd", 'e', s, "", "f", 'g', s, "hij", 'k', s, "lmn"),
       "asbscdesfgshijkslmn"},
      {"20 parts with a view among them",
       concat('a', s, "b", nullptr, '\0', s(), "cd", 'e', s, "", "f", 'g', s, "hij", 'k', s, "l",
              std::string_view("mn\0o", 4), 'p', s),
       "asbscdesfgshijkslmnps"},
      {"std::strings, one with a NUL", concat(std::string("ab\0c", 4), s, std::string("d")),
       "absd"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(contents(row.result), row.expected);
  }
}

TEST(Join, PutsTheSeparatorBetweenEachTwoElements) {
  struct Row {
    const char* name;
    std::vector<const char*> elements;
    part separator;
    std::string expected;
  };
  const Row rows[] = {
      {"none", {}, ",", ""},
      {"one", {"a"}, ",", "a"},
      {"two", {"a", "b"}, ",", "a,b"},
      {"three empty", {"", "", ""}, ",", ",,"},
      {"null elements", {nullptr, "b", nullptr}, "-", "-b-"},
      {"longer separator", {"a", "b", "c"}, ", ", "a, b, c"},
      {"empty separator", {"a", "b", "c"}, "", "abc"},
      {"null separator", {"a", "b"}, static_cast<const char*>(nullptr), "ab"},
      {"character separator", {"a", "b"}, '/', "a/b"},
      {"NUL separator", {"a", "b"}, '\0', "ab"},
      {"separator view cut at its NUL", {"a", "b"}, std::string_view("+\0-", 3), "a+b"},
      {"string separator", {"a", "b"}, string("::"), "a::b"},
      {"high bytes", {"\xB3", "\xFF"}, '\x80', "\xB3\x80\xFF"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<string> strings;
    for (const char* element : row.elements) {
      strings.emplace_back(element);
    }
    std::list<std::string_view> views;
    for (const string& element : strings) {
      views.push_back(element.view());
    }
    const std::forward_list<string> forward(strings.begin(), strings.end());
    std::visit(
        [&](const auto& separator) {
          EXPECT_EQ(contents(join(row.elements, separator)), row.expected);
          EXPECT_EQ(contents(join(row.elements.begin(), row.elements.end(), separator)),
                    row.expected);
          EXPECT_EQ(contents(join(strings, separator)), row.expected);
          EXPECT_EQ(contents(join(views, separator)), row.expected);
          EXPECT_EQ(contents(join(forward, separator)), row.expected);
        },
        row.separator);
  }
}

// An array of strings is measured once, and the lengths of its first 1024
// elements kept for the copy: a join of more, and of elements of every
// length around the copy's short cases, with a separator of one byte (which
// takes a path of its own) or of two, gives what the generic path gives.
TEST(Join, ArraysOfStringsGiveWhatAnyRangeGives) {
  for (const std::size_t count : {1, 2, 1023, 1024, 1025, 3000}) {
    SCOPED_TRACE(std::to_string(count) + " strings");
    std::vector<string> strings;
    for (std::size_t i = 0; i < count; ++i) {
      strings.emplace_back(std::string(i % 40, static_cast<char>('a' + i % 26)).c_str());
    }
    const std::forward_list<string> forward(strings.begin(), strings.end());
    const string expected = join(forward, "--");
    EXPECT_EQ(contents(join(strings, "--")), contents(expected));
    EXPECT_EQ(contents(join(strings.cbegin(), strings.cend(), "--")), contents(expected));
    const string one_byte_expected = join(forward, ',');
    EXPECT_EQ(contents(join(strings, ',')), contents(one_byte_expected));
    EXPECT_EQ(contents(join(strings.begin(), strings.end(), ",")), contents(one_byte_expected));
    EXPECT_EQ(contents(join(strings.data(), strings.data() + count, std::string_view("--"))),
              contents(expected));
    EXPECT_EQ(contents(join(strings.data(), strings.data() + count, strings[count / 2])),
              contents(join(forward, strings[count / 2])));
  }
  const string* const none = nullptr;
  EXPECT_STREQ(join(none, none, std::string_view(",")).c_str(), "");
}

// A range of views or std::strings is measured once, from each element's
// size, in batches, with the lengths of its first 1024 elements kept for
// the copy: elements of every length around the short cases, some with a
// NUL that ends them early, in ranges that cross a batch and the kept
// lengths, with separators of every fixed-size writer and longer.
TEST(Join, RangesOfViewsAreReadUpToEachNul) {
  for (const std::size_t count : {0, 1, 127, 128, 129, 1024, 1025, 2500}) {
    std::vector<std::string> elements;
    for (std::size_t i = 0; i < count; ++i) {
      std::string element(i % 37, static_cast<char>('a' + i % 26));
      if (i % 5 == 0 && !element.empty()) {
        element[(i / 5) % element.size()] = '\0';
      }
      elements.push_back(element);
    }
    const std::vector<std::string_view> views(elements.begin(), elements.end());
    const std::list<std::string> listed(elements.begin(), elements.end());
    for (const std::string_view separator : {"", ",", ", ", " | ", "<=>", " -- ", "<<==>>"}) {
      SCOPED_TRACE(std::to_string(count) + " elements, separator \"" + std::string(separator) +
                   "\"");
      std::string expected;
      for (std::size_t i = 0; i < count; ++i) {
        if (i != 0) {
          expected += separator;
        }
        expected += elements[i].substr(0, elements[i].find('\0'));
      }
      EXPECT_EQ(contents(join(views, separator)), expected);
      EXPECT_EQ(contents(join(elements, separator)), expected);
      EXPECT_EQ(contents(join(listed.begin(), listed.end(), separator)), expected);
    }
  }
}

// The characters of a range are parts like any other, the NUL adding
// nothing but still separated.
TEST(Join, TakesTheCharactersOfARangeOfCharacters) {
  const std::array<char, 3> array{'a', '\0', 'c'};
  const std::vector<char> vector(array.begin(), array.end());
  EXPECT_EQ(contents(join(array, ',')), "a,,c");
  EXPECT_EQ(contents(join(vector, ",")), "a,,c");
  EXPECT_EQ(contents(join(vector.begin(), vector.end(), "")), "ac");
}

TEST(Join, PutsBackWhatSplitCut) {
  struct Row {
    const char* subject;
    const char* delimiter;
  };
  const Row rows[] = {
      {"a:b:c", ":"}, {"", ":"},         {":", ":"},  {"::a::", ":"},
      {"abc", ":"},   {"a, b, c", ", "}, {"abc", ""}, {R"(d:\prog\kestro\str)", R"(\)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.subject) + " at " + row.delimiter);
    string* array = nullptr;
    const int n = lexiweft::split(string(row.subject), array, row.delimiter);
    const std::unique_ptr<string[]> owner(array);
    EXPECT_STREQ(join(array, array + n, row.delimiter)(), row.subject);
  }
}

// 32768 separators of 64 KiB between empty elements make 2^31 bytes, two
// more than max_length; the join throws before it allocates any of them.
TEST(Join, PastMaxLengthThrows) {
  const std::string separator(std::size_t{1} << 16, '-');
  const std::vector<const char*> elements((std::size_t{1} << 15) + 1, "");
  const std::vector<string> no_strings(elements.size());
  EXPECT_THROW(static_cast<void>(join(elements, separator)), std::length_error);
  EXPECT_THROW(static_cast<void>(join(no_strings.begin(), no_strings.end(), separator)),
               std::length_error);
}

}  // namespace
