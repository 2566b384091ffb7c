// SPDX-License-Identifier: MIT
// string_builder: appending, its room, str() on an lvalue and an rvalue,
// copies and moves, and the length limit.

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::string;
using lexiweft::string_builder;
using lexiweft_test::contents;

static_assert(std::is_nothrow_move_constructible_v<string_builder>);
static_assert(std::is_nothrow_move_assignable_v<string_builder>);
static_assert(std::is_nothrow_default_constructible_v<string_builder>);

// Each fill leaves the builder holding "Hello" by another route, with the room exactly used,
// partly used or grown, so both forms of str() face the same contents in different states.
TEST(StringBuilder, StrOnAnLvalueKeepsTheContentsAndOnAnRvalueEmptiesTheBuilder) {
  struct Row {
    const char* name;
    void (*fill)(string_builder& b);
  };
  const Row rows[] = {
      {"room exactly full",
       [](string_builder& b) {
         b.reserve(5);
         b += "Hello";
       }},
      {"room to spare",
       [](string_builder& b) {
         b.reserve(50);
         b += "Hello";
       }},
      {"grown by appending", [](string_builder& b) { b.append("He").append('l').append("lo"); }},
      {"cleared and refilled",
       [](string_builder& b) {
         // Eighteen bytes go in before the five of "Hello", so a length or terminator left over
         // from the first text would show in the result.
         b += "a much longer text";
         b.clear();
         b += "Hello";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    string_builder b;
    row.fill(b);
    const string copy = b.str();
    EXPECT_EQ(contents(copy), "Hello");
    EXPECT_EQ(b.len(), 5);
    // std::move only casts; it selects the str() for rvalues, which hands the contents over and
    // leaves b empty. The lvalue str() above must run first, while b still holds them.
    const string taken = std::move(b).str();
    EXPECT_EQ(contents(taken), "Hello");
    // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_EQ(b.len(), 0);
    EXPECT_EQ(contents(b.str()), "");
    b += "again";
    EXPECT_EQ(contents(b.str()), "again");
  }
}

TEST(StringBuilder, ReserveAndClearKeepTheirPromises) {
  struct Row {
    const char* name;
    void (*apply)(string_builder& b);
    std::string expected;
  };
  const Row rows[] = {
      {"reserve more", [](string_builder& b) { b.reserve(1000); }, "abc"},
      {"reserve less", [](string_builder& b) { b.reserve(1); }, "abc"},
      {"reserve none", [](string_builder& b) { b.reserve(0); }, "abc"},
      {"reserve, then append past it",
       [](string_builder& b) {
         // Asks for 4 bytes while 3 are in use; the five appended next bring the length to 8, so
         // the builder must grow past its reserve and keep "abc".
         b.reserve(4);
         b += "defgh";
       },
       "abcdefgh"},
      {"clear", [](string_builder& b) { b.clear(); }, ""},
      {"clear twice",
       [](string_builder& b) {
         b.clear();
         b.clear();
       },
       ""},
      {"clear, then append",
       [](string_builder& b) {
         b.clear();
         b += 'z';
       },
       "z"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    string_builder b;
    b += "abc";
    row.apply(b);
    EXPECT_EQ(b.len(), static_cast<int>(row.expected.size()));
    EXPECT_EQ(contents(b.str()), row.expected);
  }
}

TEST(StringBuilder, CopiesAndMovesAreIndependentValues) {
  string_builder original;
  original += "abc";

  // The copy and the original each append a different byte at index 3. With a shared buffer one
  // would overwrite the other, and "abcd" and "abce" could not both come out.
  string_builder copy(original);
  copy += "d";
  original += "e";
  EXPECT_EQ(contents(copy.str()), "abcd");
  EXPECT_EQ(contents(original.str()), "abce");

  string_builder assigned;
  assigned += "old";
  assigned = original;
  original.clear();
  EXPECT_EQ(contents(assigned.str()), "abce");

  // Self-assignment, written through a reference so that compilers which warn about the plain form
  // stay quiet. The contents must survive.
  const string_builder& same = assigned;
  assigned = same;
  EXPECT_EQ(contents(assigned.str()), "abce");

  string_builder moved(std::move(assigned));
  EXPECT_EQ(contents(moved.str()), "abce");
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(assigned.len(), 0);
  assigned += "reused";
  EXPECT_EQ(contents(assigned.str()), "reused");

  moved = std::move(assigned);
  EXPECT_EQ(contents(moved.str()), "reused");
  // Self-move must keep the contents too, a stronger promise than the standard library generally
  // makes for its own types.
  string_builder& also_moved = moved;
  moved = std::move(also_moved);
  EXPECT_EQ(contents(moved.str()), "reused");

  const string_builder empty;
  string_builder copy_of_empty(empty);
  EXPECT_EQ(contents(copy_of_empty.str()), "");
  copy_of_empty += 'x';
  EXPECT_EQ(contents(copy_of_empty.str()), "x");
}

// A builder that has been moved from is used again as a new one would be:
// it reads as empty, copies as empty, and takes new contents, whatever it
// held and however it was moved from.
TEST(StringBuilder, AMovedFromBuilderIsEmptyAndTakesNewContents) {
  struct Source {
    const char* name;
    void (*fill)(string_builder& b);
  };
  const Source sources[] = {
      {"never used", [](string_builder&) {}},
      {"room to spare",
       [](string_builder& b) {
         b.reserve(64);
         b += "abc";
       }},
      {"room exactly full",
       [](string_builder& b) {
         b.reserve(3);
         b += "abc";
       }},
      {"grown by appending", [](string_builder& b) { b.append('a').append("bc").append("defgh"); }},
  };
  struct Move {
    const char* name;
    void (*apply)(string_builder& from, string_builder& to);
  };
  const Move moves[] = {
      {"move-constructed from",
       [](string_builder& from, string_builder& to) {
         string_builder taken(std::move(from));
         to = std::move(taken);
       }},
      {"move-assigned from, to an empty builder",
       [](string_builder& from, string_builder& to) { to = std::move(from); }},
      {"move-assigned from, to a builder with contents",
       [](string_builder& from, string_builder& to) {
         to += "old contents";
         to = std::move(from);
       }},
  };
  // Every source state is combined with every way of moving, 4 by 3, each pair on new builders.
  for (const Source& source : sources) {
    for (const Move& move : moves) {
      SCOPED_TRACE(std::string(source.name) + ", " + move.name);
      string_builder from;
      source.fill(from);
      // Read through the lvalue str(), which leaves the source as it was, so the expected text
      // needs no column in the table.
      const std::string held = contents(from.str());
      string_builder to;
      move.apply(from, to);
      EXPECT_EQ(contents(to.str()), held);

      // NOLINTBEGIN(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
      EXPECT_EQ(from.len(), 0);
      EXPECT_EQ(contents(from.str()), "");
      EXPECT_EQ(contents(string_builder(from).str()), "");
      // One byte first, which a builder takes in place when it has room.
      from += 'x';
      from.append("y").append('z').append(std::string_view("!")).append(string("?"));
      EXPECT_EQ(from.len(), 5);
      EXPECT_EQ(contents(from.str()), "xyz!?");

      from.clear();
      from.reserve(8);
      from += "12345678";
      EXPECT_EQ(contents(std::move(from).str()), "12345678");
      // NOLINTEND(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    }
  }
}

// Long random runs of every operation against std::string doing the same,
// which finds any slip at the edges of the room as it grows, is reserved,
// cleared, copied and handed over.
TEST(StringBuilder, AgreesWithStdStringOverRandomRuns) {
  for (const unsigned seed : {1U, 2U, 3U, 4U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The standard fixes the output of mt19937 for a given seed, so a failing seed fails the same
    // way on each run.
    std::mt19937 random(seed);
    const auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    const auto random_bytes = [&](bool with_nuls) {
      std::string bytes(below(40), '\0');
      for (char& c : bytes) {
        // && binds tighter than ?:, so with_nuls allows a zero about once in eight bytes and all
        // other bytes are 1 to 255. Without it the text has no NUL and c_str() carries the whole
        // of it.
        c = static_cast<char>(with_nuls && below(8) == 0 ? 0 : 1 + below(255));
      }
      return bytes;
    };
    string_builder b;
    std::string model;
    // Stops at the first failure, since the builder and the model could disagree from there on.
    // HasFailure covers the whole test, so later seeds then take no steps.
    for (int step = 0; step < 3000 && !::testing::Test::HasFailure(); ++step) {
      switch (below(9)) {
        case 0: {
          const char c = static_cast<char>(below(4) == 0 ? 0 : below(256));
          b += c;
          if (c != '\0') {
            model += c;
          }
          break;
        }
        case 1: {
          const std::string text = random_bytes(false);
          b.append(text.c_str());
          model += text;
          break;
        }
        case 2: {
          const std::string bytes = random_bytes(true);
          b += std::string_view(bytes);
          // The builder takes a view up to its first NUL. Without one find gives npos, and
          // substr(0, npos) is the whole text.
          model += bytes.substr(0, bytes.find('\0'));
          break;
        }
        case 3: {
          const std::string text = random_bytes(false);
          b.append(string(text.c_str()));
          model += text;
          break;
        }
        case 4:
          // Asks for 0 to 99 bytes beyond the present length; the contents stay, so the model has
          // nothing to do.
          b.reserve(model.size() + below(100));
          break;
        case 5:
          if (below(20) == 0) {
            b.clear();
            model.clear();
          }
          break;
        case 6: {
          string_builder copy(b);
          b = std::move(copy);
          break;
        }
        case 7:
          if (below(10) == 0) {
            EXPECT_EQ(contents(std::move(b).str()), model);
            model.clear();
          }
          break;
        default:
          EXPECT_EQ(contents(b.str()), model);
          break;
      }
      // Checked after each step; the contents are compared less often, in the last two cases and
      // at the end.
      EXPECT_EQ(b.len(), static_cast<int>(model.size()));
    }
    EXPECT_EQ(contents(b.str()), model);
  }
}

TEST(StringBuilder, ReserveBeyondMaxLengthThrowsAndKeepsTheBuilder) {
  // max_length + 1 is the first size past the limit. INT_MAX is widened before 1 is added, as the
  // sum would overflow int. SIZE_MAX + 1 wraps to 0, so a check that first adds room for a
  // terminator would let it through.
  const std::size_t sizes[] = {
      static_cast<std::size_t>(string::max_length) + 1,
      static_cast<std::size_t>(INT_MAX) + 1,
      SIZE_MAX,
  };
  for (const std::size_t n : sizes) {
    SCOPED_TRACE("reserve(" + std::to_string(n) + ")");
    string_builder b;
    b += "abc";
    EXPECT_THROW(b.reserve(n), std::length_error);
    EXPECT_EQ(b.len(), 3);
    // An append after the throw shows that the builder still works, beyond still holding "abc".
    b += 'd';
    EXPECT_EQ(contents(b.str()), "abcd");
  }
}

}  // namespace
