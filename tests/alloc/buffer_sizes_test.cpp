// SPDX-License-Identifier: MIT
// A string's buffer is exactly its length and the NUL: every operation that
// makes a result asks the heap for that many bytes, once, releases the
// buffer it replaces, and a repetition up to string::max_length is sized
// exactly, not refused as too long.

#include <gtest/gtest.h>

#include <lexiweft/string.hpp>

#include <cstddef>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "failing_allocator.hpp"

namespace {

using lexiweft::string;
using lexiweft::string_builder;

// What a row works on, made before the allocator is armed: `s` from the
// row's subject, and a builder holding the same bytes with room to spare.
struct operands {
  string s;
  string_builder b;
};

struct row {
  const char* name;
  const char* subject;
  std::string expected;
  string (*make)(operands& o);
};

TEST(BufferSizes, EachResultIsOneAllocationOfItsLengthAndTheNul) {
  // Operations that change their operand in place hand it back by a move,
  // which allocates nothing.
  const row rows[] = {
      // Construction.
      {"string()", "", "", [](operands&) { return string(); }},
      {"string(c)", "", "x", [](operands&) { return string('x'); }},
      {"string(c, 40)", "", std::string(40, '-'), [](operands&) { return string('-', 40); }},
      {"string(text)", "", "Hello", [](operands&) { return string("Hello"); }},
      {"string(text, 3)", "", "ababab", [](operands&) { return string("ab", 3); }},
      {"string(s)", "Hello", "Hello", [](operands& o) { return string(o.s); }},
      {"string(s, 3)", "ab", "ababab", [](operands& o) { return string(o.s, 3); }},
      {"string(view)", "", "Hel", [](operands&) { return string(std::string_view("Hello", 3)); }},
      {"string(std::string)", "", "Hello", [](operands&) { return string(std::string("Hello")); }},
      // Assignment.
      {"s = text", "Hello", "a text",
       [](operands& o) {
         o.s = "a text";
         return std::move(o.s);
       }},
      {"s = s(2)", "Hello", "llo",
       [](operands& o) {
         o.s = o.s(2);
         return std::move(o.s);
       }},
      {"s = c", "Hello", "W",
       [](operands& o) {
         o.s = 'W';
         return std::move(o.s);
       }},
      // +, += and their repetitions.
      {"s + text", "Hello", "Hello World.", [](operands& o) { return o.s + " World."; }},
      {"text + s", "World.", "Hello World.", [](operands& o) { return "Hello " + o.s; }},
      {"s + s", "ab", "abab", [](operands& o) { return o.s + o.s; }},
      {"s + c", "ab", "ab!", [](operands& o) { return o.s + '!'; }},
      {"c + s", "ab", "!ab", [](operands& o) { return '!' + o.s; }},
      {"s += text", "Hello", "Hello World.",
       [](operands& o) {
         o.s += " World.";
         return std::move(o.s);
       }},
      {"s += c", "Hello", "Hello!",
       [](operands& o) {
         o.s += '!';
         return std::move(o.s);
       }},
      {"s += s", "ab", "abab",
       [](operands& o) {
         o.s += o.s;
         return std::move(o.s);
       }},
      {"s * 3", "ab", "ababab", [](operands& o) { return o.s * 3; }},
      {"s * 1", "ab", "ab", [](operands& o) { return o.s * 1; }},
      {"s *= 5", "abc", "abcabcabcabcabc",
       [](operands& o) {
         o.s *= 5;
         return std::move(o.s);
       }},
      // Substrings and case.
      {"s.left(6)", "Please stand by...", "Please", [](operands& o) { return o.s.left(6); }},
      {"s.mid(7, 5)", "Please stand by...", "stand", [](operands& o) { return o.s.mid(7, 5); }},
      {"s.right(5)", "Please stand by...", "by...", [](operands& o) { return o.s.right(5); }},
      {"left(s, 99)", "Please", "Please", [](operands& o) { return lexiweft::left(o.s, 99); }},
      {"mid(s, -2, 5)", "Please", "Ple", [](operands& o) { return lexiweft::mid(o.s, -2, 5); }},
      {"right(s, 0)", "Please", "", [](operands& o) { return lexiweft::right(o.s, 0); }},
      {"toupper(s)", "Hello", "HELLO", [](operands& o) { return lexiweft::toupper(o.s); }},
      {"tolower(s)", "Hello", "hello", [](operands& o) { return lexiweft::tolower(o.s); }},
      // Justification: padded, centred, clipped, trimmed.
      {"justify LEFT 8", "Hello", "Hello   ",
       [](operands& o) { return o.s.justify(lexiweft::LEFT_JUSTIFY, 8); }},
      {"justify CENTER 9", "Hello", "  Hello  ",
       [](operands& o) { return o.s.justify(lexiweft::CENTER_JUSTIFY, 9); }},
      {"justify RIGHT 3 CLIP", "Hello", "llo",
       [](operands& o) {
         return lexiweft::justify(o.s, lexiweft::RIGHT_JUSTIFY, 3, lexiweft::CLIP);
       }},
      {"justify LEFT 2, trimmed", " \tab \n", "ab",
       [](operands& o) { return o.s.justify(lexiweft::LEFT_JUSTIFY, 2, lexiweft::CLIP); }},
      // substr; gsub and sub have rows of their own below.
      {"substr(s, 8)", "This is only a test", "only a test",
       [](operands& o) { return lexiweft::substr(o.s, 8); }},
      {"substr(s, 7, 5)", "Please stand by...", "stand",
       [](operands& o) { return lexiweft::substr(o.s, 7, 5); }},
      // concat, join and the builder.
      {"concat of parts", "Hello", "Hello, world!",
       [](operands& o) { return lexiweft::concat(o.s, ", ", 'w', std::string_view("orld"), "!"); }},
      {"concat of texts", "", "abcd",
       [](operands&) {
         return lexiweft::concat({"ab", "c", "d"});
       }},
      {"concat of nothing", "", "", [](operands&) { return lexiweft::concat(); }},
      {"join", "b", "a--b--c",
       [](operands& o) {
         const char* const parts[] = {"a", o.s(), "c"};
         return lexiweft::join(parts, "--");
       }},
      {"builder str()", "Hello", "Hello", [](operands& o) { return o.b.str(); }},
      {"builder std::move(b).str(), room to spare", "Hello", "Hello",
       [](operands& o) { return std::move(o.b).str(); }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    operands o{string(r.subject), string_builder()};
    o.b.reserve(64);
    o.b += r.subject;
    const char* const before = o.s();
    failing_allocator::tally tally;
    std::optional<string> result;  // constructed in place, releasing nothing
    {
      failing_allocator::armed armed(0);
      result.emplace(r.make(o));
      tally = armed.disarm();
    }
    EXPECT_EQ(std::string(result->view()), r.expected);
    EXPECT_EQ(tally.allocations, 1);
    EXPECT_EQ(tally.bytes, r.expected.size() + 1);
    // An operation that gave the operand a new buffer released the old one.
    const bool replaced = o.s() != before && result->c_str() != before;
    EXPECT_EQ(tally.foreign_releases, replaced ? 1 : 0);
  }
}

// gsub and sub, whose pattern and replacement are strings made before.
TEST(BufferSizes, GsubAndSubMakeOneExactBuffer) {
  struct replacement_row {
    const char* name;
    const char* subject;
    const char* pattern;
    const char* replacement;
    int (*replace)(const string& pattern, const string& replacement, string& subject);
    std::string expected;
  };
  const auto all = [](const string& p, const string& r, string& s) {
    return lexiweft::gsub(p, r, s);
  };
  const replacement_row replacement_rows[] = {
      {"gsub, longer", "hello world", "l", "LL", all, "heLLLLo worLLd"},
      {"gsub, shorter", "a--b--c", "--", "-", all, "a-b-c"},
      {"gsub, to nothing", "a--b--c", "-", "", all, "abc"},
      {"gsub, limit 2", "hello world", "l", "L",
       [](const string& p, const string& r, string& s) { return lexiweft::gsub(p, r, s, 2); },
       "heLLo world"},
      {"gsub, empty pattern, limit 3", "ab", "", "X",
       [](const string& p, const string& r, string& s) { return lexiweft::gsub(p, r, s, 3); },
       "XXXab"},
      {"gsub, the subject as the replacement", "abab", "b", "",
       [](const string& p, const string&, string& s) { return lexiweft::gsub(p, s, s); },
       "aababaabab"},
      {"gsub(c, c)", "a\\b\\c", "", "",
       [](const string&, const string&, string& s) { return lexiweft::gsub('\\', '/', s); },
       "a/b/c"},
      {"sub", "HELLO WORLD.", "LO", "P ME,",
       [](const string& p, const string& r, string& s) { return lexiweft::sub(p, r, s); },
       "HELP ME, WORLD."},
  };
  for (const replacement_row& r : replacement_rows) {
    SCOPED_TRACE(r.name);
    const string pattern(r.pattern);
    const string replacement(r.replacement);
    string subject(r.subject);
    failing_allocator::tally tally;
    {
      failing_allocator::armed armed(0);
      r.replace(pattern, replacement, subject);
      tally = armed.disarm();
    }
    EXPECT_EQ(std::string(subject.view()), r.expected);
    EXPECT_EQ(tally.allocations, 1);
    EXPECT_EQ(tally.bytes, r.expected.size() + 1);
    EXPECT_EQ(tally.foreign_releases, 1) << "the subject's old buffer was not released";
  }
}

TEST(BufferSizes, ReadingALineMakesABufferOfItsLength) {
  using read = void (*)(std::istream & in, string & s);
  const read reads[] = {[](std::istream& in, string& s) { getline(in, s); },
                        [](std::istream& in, string& s) { in >> s; }};
  for (const read r : reads) {
    std::istringstream in("Hello\nrest");
    string s;
    failing_allocator::tally tally;
    {
      failing_allocator::armed armed(0);
      r(in, s);
      tally = armed.disarm();
    }
    EXPECT_EQ(std::string(s.view()), "Hello");
    // A five-byte line fits in a std::string without a heap block of its own.
    EXPECT_EQ(tally.allocations, 1);
    EXPECT_EQ(tally.bytes, 6U);
  }
}

// The owning split's pieces are exact too; the only other block is the
// vector's.
TEST(BufferSizes, TheOwningSplitsPiecesAreExact) {
  const string subject("ab,,cde,f,");
  failing_allocator::tally tally;
  std::vector<string> pieces;
  {
    failing_allocator::armed armed(0);
    pieces = lexiweft::split(subject, ',');
    tally = armed.disarm();
  }
  std::size_t bytes = pieces.capacity() * sizeof(string);
  for (const string& piece : pieces) {
    bytes += static_cast<std::size_t>(piece.len()) + 1;
  }
  EXPECT_EQ(pieces.size(), 5U);
  EXPECT_EQ(tally.allocations, 6);
  EXPECT_EQ(tally.bytes, bytes);
}

// The most copies that fit are what is asked of the heap, to the byte; the
// allocation made to fail saves the test the 2 GiB. One copy more throws
// std::length_error.
TEST(BufferSizes, RepeatingToTheLimitAsksForExactlyThatAndOneCopyMoreThrows) {
  constexpr auto max_length = static_cast<std::size_t>(string::max_length);
  using repeat = void (*)(string & s, int copies);
  struct form {
    const char* name;
    repeat run;
  };
  const form forms[] = {
      {"s * n", [](string& s, int copies) { (void)(s * copies); }},
      {"s *= n", [](string& s, int copies) { s *= copies; }},
      {"string(text, n)", [](string& s, int copies) { const string r(s(), copies); }},
      {"string(s, n)", [](string& s, int copies) { const string r(s, copies); }},
  };
  // Where max_length is INT_MAX - 1, 1, 2 and 3 bytes divide it, so that
  // the most copies fill it to the byte; 4 and 1000 leave a remainder.
  const std::string texts[] = {"x", "ab", "abc", "abcd", std::string(1000, 'z')};
  for (const form& f : forms) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(std::string(f.name) + ", " + std::to_string(text.size()) + " bytes");
      string s(text.c_str());
      const std::size_t most = max_length / text.size();
      const int copies = static_cast<int>(most);
      const failing_allocator::failed_run at_limit =
          failing_allocator::run_failing_at(1, [&] { f.run(s, copies); });
      EXPECT_TRUE(at_limit.threw_bad_alloc) << "the most copies that fit were refused";
      EXPECT_EQ(at_limit.counts.refused_bytes, most * text.size() + 1);

      EXPECT_THROW(f.run(s, copies + 1), std::length_error);
      EXPECT_EQ(std::string(s.view()), text);
    }
  }
  const failing_allocator::failed_run full =
      failing_allocator::run_failing_at(1, [] { const string r('x', string::max_length); });
  EXPECT_TRUE(full.threw_bad_alloc);
  EXPECT_EQ(full.counts.refused_bytes, max_length + 1);
}

}  // namespace
