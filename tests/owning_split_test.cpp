// SPDX-License-Identifier: MIT
// split(subject, delimiter): exactly the pieces of the array form, in a
// vector that owns them, with the delimiter in each kind it is taken in.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::string;
using lexiweft_test::contents;
using namespace std::string_view_literals;

// Holds the vector form of split to the array form over a shared table of inputs, then tries other
// types of subject and delimiter. pieces_of and array_pieces both turn a result into a
// std::vector<std::string>, so that one comparison covers the count and the contents together. The
// assertion just below is settled at compile time: a literal delimiter without an array argument
// must give a std::vector<string>.
static_assert(std::is_same_v<decltype(lexiweft::split(std::declval<const string&>(), ",")),
                             std::vector<string>>);

std::vector<std::string> pieces_of(const std::vector<string>& pieces) {
  std::vector<std::string> out;
  for (const string& piece : pieces) {
    out.push_back(contents(piece));
  }
  return out;
}

// The pieces that the array form stores, without the elements past them.
std::vector<std::string> array_pieces(const string& subject, const string& delimiter) {
  string* array = nullptr;
  const int n = lexiweft::split(subject, array, delimiter);
  std::vector<std::string> out;
  // Bounded by the count, since the array can be longer: "aaaa" at "aa" counts 3 pieces in an
  // array of 4 elements.
  for (int i = 0; i < n; ++i) {
    out.push_back(contents(array[i]));
  }
  delete[] array;
  return out;
}

TEST(OwningSplit, HoldsExactlyThePiecesOfTheArrayForm) {
  struct row {
    const char* subject;
    const char* delimiter;
  };
  // The rows carry no expected pieces: the array form, run on the same input, supplies them.
  const row rows[] = {
      {"a::b", ":"},
      {"aaaa", "aa"},
      {"aaa", "aa"},
      {"", ":"},
      {"", ""},
      {"abc", ""},
      {":a:", ":"},
      {"abc", "abcd"},
      {"ababab", "aba"},
      {"\xB3:\xB3", "\xB3"},
      {R"(d:\prog\kestro\str)", R"(\)"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.subject) + " at " + r.delimiter);
    const string subject(r.subject);
    const std::vector<std::string> want = array_pieces(subject, string(r.delimiter));
    EXPECT_EQ(pieces_of(lexiweft::split(subject, r.delimiter)), want) << "text";
    EXPECT_EQ(pieces_of(lexiweft::split(subject, string(r.delimiter))), want) << "string";
    EXPECT_EQ(pieces_of(lexiweft::split(subject, std::string_view(r.delimiter))), want)
        << "string_view";
    EXPECT_EQ(pieces_of(lexiweft::split(subject, std::string(r.delimiter))), want) << "std::string";
    // A char can only stand for a delimiter of at most one byte. For the empty delimiter,
    // r.delimiter[0] is the terminating NUL, which has to read as the empty text.
    if (std::string_view(r.delimiter).size() <= 1) {
      EXPECT_EQ(pieces_of(lexiweft::split(subject, r.delimiter[0])), want) << "char";
    }
  }
}

TEST(OwningSplit, TheDelimiterKindsReadAsTexts) {
  const string s("a,b");
  EXPECT_EQ(pieces_of(lexiweft::split(s, nullptr)), (std::vector<std::string>{"a", ",", "b"}));
  // A literal 0 converts both to char and to a null pointer, so this call must compile without
  // ambiguity and still mean the empty delimiter, which makes every byte a piece, the comma
  // included.
  EXPECT_EQ(pieces_of(lexiweft::split(s, 0)), (std::vector<std::string>{"a", ",", "b"}));
  EXPECT_EQ(pieces_of(lexiweft::split(s, '\0')), (std::vector<std::string>{"a", ",", "b"}));
  // A view's bytes after a NUL are not part of the delimiter.
  EXPECT_EQ(pieces_of(lexiweft::split(string("a,;b,c"), ",\0;"sv)),
            (std::vector<std::string>{"a", ";b", "c"}));
  EXPECT_EQ(pieces_of(lexiweft::split(string("aaaa"), std::string("aa"))),
            (std::vector<std::string>{"", "", ""}));
}

TEST(OwningSplit, TheSubjectMayBeAViewOfBytes) {
  using pieces = std::vector<std::string>;
  // The explicit length of 6 keeps the NUL and the ",c" after it in the std::string, so the rows
  // show that split itself stops at the NUL: there is no third piece "c".
  const std::string line("a,b\0,c", 6);
  const struct {
    const char* name;
    std::vector<string> got;
    pieces expected;
  } rows[] = {
      {"std::string, char", lexiweft::split(line, ','), {"a", "b"}},
      {"std::string, text", lexiweft::split(line, ","), {"a", "b"}},
      {"std::string, std::string", lexiweft::split(line, std::string(",")), {"a", "b"}},
      {"std::string_view, string",
       lexiweft::split("a,b,c"sv.substr(0, 3), string(",")),
       {"a", "b"}},
      {"text, std::string_view", lexiweft::split("a;b", ";\0,"sv), {"a", "b"}},
      {"std::string_view, empty std::string", lexiweft::split("ab"sv, std::string()), {"a", "b"}},
      {"empty std::string", lexiweft::split(std::string(), ','), {""}},
      {"a delimiter that views the subject",
       lexiweft::split(line, std::string_view(line).substr(1, 1)),
       {"a", "b"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(pieces_of(row.got), row.expected);
  }
}

TEST(OwningSplit, TheSubjectMayBeTheDelimiter) {
  const string s("ab");
  EXPECT_EQ(pieces_of(lexiweft::split(s, s)), (std::vector<std::string>{"", ""}));
}

TEST(OwningSplit, ThePiecesAreIndependentValues) {
  // The subject is a temporary that is gone after this statement, so the pieces have to hold their
  // own contents. Appending to the first must then leave the second as it was.
  std::vector<string> pieces = lexiweft::split(string("x=1;y=2"), ';');
  ASSERT_EQ(pieces.size(), 2U);
  pieces[0] += "0";
  std::vector<string> moved = std::move(pieces);
  EXPECT_EQ(contents(moved[0]), "x=10");
  EXPECT_EQ(contents(moved[1]), "y=2");
  EXPECT_EQ(contents(lexiweft::join(moved, ',')), "x=10,y=2");
}

}  // namespace
