// SPDX-License-Identifier: MIT
// Every allocation an operation makes is made to fail in turn. Each time,
// std::bad_alloc must reach the caller with the object and every operand as
// they were, buffers included, and nothing that the operation allocated may
// stay behind.

#include <gtest/gtest.h>

#include <lexiweft/string.hpp>

#include <cstdio>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "failing_allocator.hpp"

namespace {

using lexiweft::string;

// What one attempt works on: `s` is the object (or first operand), `t` the
// other operand, `array` the caller's pointer that split sets.
struct operands {
  // Both strings are built before the allocator is armed, so a release of either buffer during the
  // run counts as a foreign release, not as one of the operation's own blocks.
  string s;
  string t;
  // A failed split must leave this pointer alone. A successful one points it at an array from
  // new[], which the row then has to delete.
  string* array = nullptr;
};

// One row of the table. The texts are held as bare pointers, so whatever they point to must live
// as long as the table does; `run` gets operands made from them afresh for each attempt.
struct operation {
  const char* name;
  const char* s;
  const char* t;
  std::function<void(operands&)> run;
};

// 521 fields: split makes the first pieces before its array and the rest
// after it.
const std::string& many_fields() {
  // The table keeps c_str() of this text, so the text must never move or die: hence a static
  // returned by reference.
  static const std::string text = [] {
    std::string fields;
    for (int i = 0; i < 520; ++i) {
      fields += "a,";
    }
    // The text ends in a comma, so 520 commas separate 521 fields, the last of them empty.
    return fields;
  }();
  return text;
}

// Results are destroyed inside `run`, so an attempt that succeeds also
// shows whether the operation itself leaks.
const std::vector<operation>& operations() {
  // Built on the first call, which the test makes in the head of its loop while no allocator is
  // armed. The vector and the std::function objects therefore never count as allocations of an
  // operation.
  static const std::vector<operation> table = {
      // Construction.
      {"string()", "", "", [](operands&) { const string r; }},
      {"string(c, n)", "", "", [](operands&) { const string r('-', 40); }},
      {"string(text, m)", "Hello World.", "", [](operands& o) { const string r(o.s(), 3); }},
      {"string(text, m) from own tail", "Hello World.", "",
       [](operands& o) { const string r(o.s(6), 2); }},
      {"string(s)", "Hello World.", "", [](operands& o) { const string r(o.s); }},
      {"string(s, m)", "only", "", [](operands& o) { const string r(o.s, 3); }},
      // Assignment.
      {"s = t", "Hello World.", "other", [](operands& o) { o.s = o.t; }},
      {"s = s", "Hello World.", "", [](operands& o) { o.s = o.s; }},
      {"s = text", "Hello World.", "", [](operands& o) { o.s = "a text"; }},
      {"s = s(6)", "Hello World.", "", [](operands& o) { o.s = o.s(6); }},
      {"s = c", "Hello World.", "", [](operands& o) { o.s = 'W'; }},
      // Appending, joining, repeating.
      {"s += c", "Hello", "", [](operands& o) { o.s += '!'; }},
      {"s += NUL", "Hello", "", [](operands& o) { o.s += '\0'; }},
      {"s += text", "Hello", "", [](operands& o) { o.s += " World."; }},
      {"s += s(2)", "Hello", "", [](operands& o) { o.s += o.s(2); }},
      {"s += t", "Hello", " World.", [](operands& o) { o.s += o.t; }},
      {"s += s", "Hello", "", [](operands& o) { o.s += o.s; }},
      {"s + text", "Hello", "", [](operands& o) { const string r = o.s + " World."; }},
      {"text + s", "World.", "", [](operands& o) { const string r = "Hello " + o.s; }},
      {"s + t", "Hello", " World.", [](operands& o) { const string r = o.s + o.t; }},
      {"s + s", "Hello", "", [](operands& o) { const string r = o.s + o.s; }},
      {"text + s + text", "only", "",
       [](operands& o) { const string r = "This is " + o.s + " a test"; }},
      {"s * 3", "ab", "", [](operands& o) { const string r = o.s * 3; }},
      {"s * 1", "ab", "", [](operands& o) { const string r = o.s * 1; }},
      {"s *= 3", "ab", "", [](operands& o) { o.s *= 3; }},
      {"s *= 0", "ab", "", [](operands& o) { o.s *= 0; }},
      // Substrings and case.
      {"s.left(6)", "Please stand by...", "", [](operands& o) { const string r = o.s.left(6); }},
      {"s.mid(7, 5)", "Please stand by...", "",
       [](operands& o) { const string r = o.s.mid(7, 5); }},
      {"s.right(5)", "Please stand by...", "", [](operands& o) { const string r = o.s.right(5); }},
      {"left(s, 6)", "Please stand by...", "",
       [](operands& o) { const string r = lexiweft::left(o.s, 6); }},
      {"mid(s, -2, 5)", "Please stand by...", "",
       [](operands& o) { const string r = lexiweft::mid(o.s, -2, 5); }},
      {"right(s, 5)", "Please stand by...", "",
       [](operands& o) { const string r = lexiweft::right(o.s, 5); }},
      {"toupper(s)", "Hello World.", "",
       [](operands& o) { const string r = lexiweft::toupper(o.s); }},
      {"tolower(s)", "Hello World.", "",
       [](operands& o) { const string r = lexiweft::tolower(o.s); }},
      // Justification: each placement, padding and clipping.
      {"justify LEFT 20", "Hello World.", "",
       [](operands& o) { const string r = o.s.justify(lexiweft::LEFT_JUSTIFY, 20); }},
      {"justify CENTER 21", "Hello World.", "",
       [](operands& o) { const string r = o.s.justify(lexiweft::CENTER_JUSTIFY, 21); }},
      {"justify RIGHT 20", "Hello World.", "",
       [](operands& o) { const string r = o.s.justify(lexiweft::RIGHT_JUSTIFY, 20); }},
      {"justify CENTER 7 CLIP", "Hello World.", "",
       [](operands& o) {
         const string r = o.s.justify(lexiweft::CENTER_JUSTIFY, 7, lexiweft::CLIP);
       }},
      {"justify LEFT 5 CLIP, trimmed", "\t ab \r\n", "",
       [](operands& o) {
         // The subject has seven bytes, more than the width of 5, but only two of them are not
         // white space.
         const string r = o.s.justify(lexiweft::LEFT_JUSTIFY, 5, lexiweft::CLIP);
       }},
      {"justify(s, RIGHT 8 CLIP)", "Hello World.", "",
       [](operands& o) {
         const string r = lexiweft::justify(o.s, lexiweft::RIGHT_JUSTIFY, 8, lexiweft::CLIP);
       }},
      // The pattern functions.
      {"index(s, t)", "HELLO WORLD.", "WOR", [](operands& o) { (void)lexiweft::index(o.s, o.t); }},
      {"index(s, text)", "HELLO WORLD.", "",
       [](operands& o) { (void)lexiweft::index(o.s, "WOR"); }},
      {"split at one byte", R"(d:\prog\kestro\str)", R"(\)",
       [](operands& o) {
         // The three backslashes give four pieces: "d:", "prog", "kestro" and "str". When split
         // throws, the delete[] below is skipped, which is right because o.array then still points
         // at the test's own string, not at an array.
         lexiweft::split(o.s, o.array, o.t);
         delete[] o.array;
       }},
      {"split at overlapping delimiters", "aaaa", "aa",
       [](operands& o) {
         // The delimiter matches at 0, 1 and 2, and neighbouring matches share a byte, so the
         // search has to settle which of them count.
         lexiweft::split(o.s, o.array, o.t);
         delete[] o.array;
       }},
      {"split at the empty delimiter", "abc", "",
       [](operands& o) {
         lexiweft::split(o.s, o.array, o.t);
         delete[] o.array;
       }},
      {"split into more pieces than it makes before the array", many_fields().c_str(), ",",
       [](operands& o) {
         // A failure can strike here before the array exists, while it is being made, or after it.
         // In the last case the pieces already in the array have to go together with it.
         lexiweft::split(o.s, o.array, o.t);
         delete[] o.array;
       }},
      {"split of itself", "a:b", "",
       [](operands& o) {
         // Subject and delimiter are the same object, so the second operand stays unused. The one
         // match covers the whole text and leaves an empty piece on either side.
         lexiweft::split(o.s, o.array, o.s);
         delete[] o.array;
       }},
      {"gsub", R"(d:\prog\kestro\str)", R"(\)", [](operands& o) { lexiweft::gsub(o.t, "/", o.s); }},
      {"gsub, texts", "hello world", "", [](operands& o) { lexiweft::gsub("l", "LL", o.s); }},
      {"gsub, limit 2", "hello world", "l", [](operands& o) { lexiweft::gsub(o.t, "L", o.s, 2); }},
      {"gsub, empty pattern", "ab", "", [](operands& o) { lexiweft::gsub(o.t, "X", o.s, 3); }},
      {"gsub, pattern is the subject", "abab", "",
       [](operands& o) { lexiweft::gsub(o.s, o.s, o.s); }},
      {"gsub, replacement is the subject", "abab", "b",
       [](operands& o) { lexiweft::gsub(o.t, o.s, o.s); }},
      {"gsub, no match", "abc", "Z", [](operands& o) { lexiweft::gsub(o.t, "Y", o.s); }},
      {"sub", "HELLO WORLD.", "LO", [](operands& o) { lexiweft::sub(o.t, "P ME,", o.s); }},
      {"substr(s, 8)", "This is only a test", "",
       [](operands& o) { const string r = lexiweft::substr(o.s, 8); }},
      {"substr(s, 7, 5)", "Please stand by...", "",
       [](operands& o) { const string r = lexiweft::substr(o.s, 7, 5); }},
      // The forms with the standard library's types and with characters.
      {"string(view)", "Hello World.", "",
       [](operands& o) { const string r(std::string_view(o.s(), 5)); }},
      {"string(std::string)", "", "", [](operands&) { const string r(std::string("abc")); }},
      {"s + c", "Hello", "", [](operands& o) { const string r = o.s + '!'; }},
      {"c + s", "Hello", "", [](operands& o) { const string r = '!' + o.s; }},
      {"index(s, c)", "HELLO WORLD.", "", [](operands& o) { (void)lexiweft::index(o.s, 'W'); }},
      {"split at a character", R"(d:\prog\kestro\str)", "",
       [](operands& o) {
         lexiweft::split(o.s, o.array, '\\');
         delete[] o.array;
       }},
      {"owning split", "a::b", ":", [](operands& o) { (void)lexiweft::split(o.s, o.t); }},
      {"owning split at a character, more pieces than it makes before the vector",
       many_fields().c_str(), "", [](operands& o) { (void)lexiweft::split(o.s, ','); }},
      {"owning split at a view", "aaaa", "",
       [](operands& o) { (void)lexiweft::split(o.s, std::string("aa")); }},
      {"owning split of itself", "a:b", "", [](operands& o) { (void)lexiweft::split(o.s, o.s); }},
      {"gsub(c, c)", R"(d:\prog\kestro\str)", "",
       [](operands& o) { lexiweft::gsub('\\', '/', o.s); }},
      {"gsub(c, s)", "abab", "", [](operands& o) { lexiweft::gsub('b', o.s, o.s); }},
      {"sub(t, c)", "HELLO WORLD.", "LO", [](operands& o) { lexiweft::sub(o.t, '-', o.s); }},
      // Views of bytes, some of them views of the subject itself; a view
      // subject is copied into a string of its own first.
      {"s = view of s(6)", "Hello World.", "",
       [](operands& o) { o.s = std::string_view(o.s).substr(6); }},
      {"s += view of s", "Hello", "", [](operands& o) { o.s += std::string_view(o.s); }},
      {"s + view", "Hello", "", [](operands& o) { const string r = o.s + std::string_view("!"); }},
      {"view + s", "World.", "",
       [](operands& o) { const string r = std::string_view("Hello ") + o.s; }},
      {"index(view, t)", "HELLO WORLD.", "WOR",
       [](operands& o) { (void)lexiweft::index(std::string_view(o.s), o.t); }},
      {"split(view, array, view)", "a::b", ":",
       [](operands& o) {
         // The views borrow the buffers of o.s and o.t, which therefore have to stay in place
         // until split returns.
         lexiweft::split(std::string_view(o.s), o.array, std::string_view(o.t));
         delete[] o.array;
       }},
      {"owning split of a view", "a::b", ":",
       [](operands& o) { (void)lexiweft::split(std::string_view(o.s), o.t); }},
      {"gsub(view, view)", R"(d:\prog\kestro\str)", R"(\)",
       [](operands& o) { lexiweft::gsub(std::string_view(o.t), std::string_view("/"), o.s); }},
  };
  return table;
}

// Where the replacement does not reach the library's own allocations, every
// attempt below would succeed at once and prove nothing.
TEST(AllocationFailure, TheReplacementSeesTheLibrarysAllocations) {
  failing_allocator::tally tally;
  {
    // Armed with 0, the allocator counts allocations and makes none of them fail.
    failing_allocator::armed armed(0);
    { const string s('-', 40); }
    // The string above is closed in a block of its own so that its buffer is back on the heap
    // before the tally is taken; otherwise `live` would be 1. Disarming before the checks keeps
    // gtest's own allocations out of the count.
    tally = armed.disarm();
  }
  EXPECT_GE(tally.allocations, 1);
  EXPECT_EQ(tally.live, 0);
}

// For each operation the k-th allocation fails, with k moving on as long as the callback returns
// true. The callback returns false once the operation runs to its end, which means that it has no
// k-th allocation left to fail. The sum of the failed points is reported at the end.
TEST(AllocationFailure, EveryAllocationPointLeavesEverythingAsItWas) {
  // Only the address of this string matters: it marks a pointer that split has not written to, and
  // it is never passed to delete[].
  string not_an_array;
  int points = 0;
  for (const operation& op : operations()) {
    SCOPED_TRACE(op.name);
    points += failing_allocator::fail_each_allocation_in_turn(1000, [&](int k) {
      // New operands for every attempt, so that damage done by one failure cannot hide or cause
      // another.
      operands o{string(op.s), string(op.t), &not_an_array};
      // The bytes are copied out, since a view would follow the buffer and change with it.
      const std::string s_before(o.s.view());
      const std::string t_before(o.t.view());
      // Equal bytes are not enough: an operation that swapped in an equal copy before it failed
      // would pass the comparison of texts, but not that of addresses.
      const char* const s_buffer = o.s();
      const char* const t_buffer = o.t();

      const auto [threw, tally] = failing_allocator::run_failing_at(k, [&] { op.run(o); });
      // Having returned normally, the operation must not have met the failure. If it did, it
      // caught std::bad_alloc and went on as though nothing had happened.
      if (!threw) {
        EXPECT_FALSE(tally.failed) << "the failed allocation was swallowed";
        return false;
      }
      // Guards against an exception that did not come from the chosen allocation.
      EXPECT_TRUE(tally.failed);
      EXPECT_EQ(std::string(o.s.view()), s_before);
      EXPECT_EQ(std::string(o.t.view()), t_before);
      // Both sides are const char*, which EXPECT_EQ compares as addresses and not as texts.
      EXPECT_EQ(o.s(), s_buffer) << "the object's buffer was replaced";
      EXPECT_EQ(o.t(), t_buffer) << "the operand's buffer was replaced";
      EXPECT_EQ(o.array, &not_an_array) << "split set the caller's pointer";
      // The operands are still alive here, but their buffers were made before arming and are not
      // in this count.
      EXPECT_EQ(tally.live, 0) << "blocks leaked";
      // Catches an operation that frees an operand's old buffer before it is sure of the new one.
      EXPECT_EQ(tally.foreign_releases, 0) << "released a block it did not make";
      return true;
    });
  }
  std::printf("allocation-failure points covered: %d in %zu operations\n", points,
              operations().size());
  // Puts the total into gtest's report as well, beside the printed line.
  RecordProperty("allocation_points", points);
}

// Reading runs out of memory in the std::string that std::getline and >>
// fill, which they answer with badbit, or in the string's new buffer,
// which throws; either way the string is as it was, and nothing leaks.
TEST(AllocationFailure, ReadingLeavesTheStringAsItWasWhenMemoryRunsOut) {
  // Far longer than what a std::string holds inside itself, so that reading it has to use the
  // heap.
  const std::string line(300, 'x');
  using read = void (*)(std::istream&, string&);
  // The line has no blanks and ends at a newline, so both ways of reading yield the same 300
  // bytes.
  const read reads[] = {[](std::istream& in, string& s) { getline(in, s); },
                        [](std::istream& in, string& s) { in >> s; }};
  for (const read r : reads) {
    failing_allocator::fail_each_allocation_in_turn(100, [&](int k) {
      // Stream and string are made anew for each attempt and before arming: a stream that went bad
      // would refuse every later read.
      std::istringstream in(line + "\nrest");
      string s("before");
      const char* const buffer = s();
      const auto [threw, tally] = failing_allocator::run_failing_at(k, [&] { r(in, s); });
      // Asks whether an allocation failed, not whether something was thrown, because a failure
      // inside the stream may end in badbit with no exception.
      if (!tally.failed) {
        EXPECT_EQ(std::string(s.view()), line);
        // `s` is still alive and holds the one block made during the run. The temporary
        // std::string must have released its own.
        EXPECT_EQ(tally.live, 1) << "more than the string's new buffer was kept";
        return false;
      }
      EXPECT_EQ(tally.live, 0) << "blocks leaked";
      EXPECT_TRUE(threw || in.bad());
      EXPECT_EQ(std::string(s.view()), "before");
      EXPECT_EQ(s(), buffer) << "the string's buffer was replaced";
      return true;
    });
  }
}

// The nothrow form of new[] answers a failed allocation of the array with
// null; an element that cannot get its buffer still throws, and the array
// goes back to the heap either way.
TEST(AllocationFailure, NothrowArrayNewGivesNullOnlyWhenTheArrayCannotBeMade) {
  struct Row {
    const char* name;
    int fail_at;
    bool null;
    bool threw;
  };
  // The allocations are numbered from 1: the array first, then one buffer per element. Failing the
  // third hits the second element, so the first is already built and must be destroyed before the
  // array is released. With 0 nothing fails.
  const Row rows[] = {
      {"nothing fails", 0, false, false},
      {"the array fails", 1, true, false},
      {"an element's buffer fails", 3, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Stays false if the new-expression throws, since the assignment to it is then never reached.
    bool null = false;
    bool elements_empty = true;
    const auto [threw, tally] = failing_allocator::run_failing_at(row.fail_at, [&] {
      // With std::nothrow a failed array allocation yields null and no constructor runs, but an
      // exception from an element's constructor still passes through.
      string* array = new (std::nothrow) string[3];
      null = array == nullptr;
      for (int i = 0; !null && i < 3; ++i) {
        elements_empty = elements_empty && array[i].len() == 0;
      }
      // Also reached with null, for which delete[] does nothing.
      delete[] array;
    });
    EXPECT_EQ(null, row.null);
    EXPECT_EQ(threw, row.threw);
    EXPECT_TRUE(elements_empty);
    EXPECT_EQ(tally.live, 0) << "blocks leaked";
  }
}

// Operations documented not to allocate; they are noexcept, so an
// allocation that failed inside one would end the program.
TEST(AllocationFailure, NonAllocatingOperationsMakeNoAllocation) {
  struct row {
    const char* name;
    std::function<void(string&, string&)> run;
  };
  // Not const, because a row for the transparent map may be added below.
  std::vector<row> rows = {
      {"move construction", [](string& s, string&) { const string r(std::move(s)); }},
      {"move assignment", [](string& s, string& t) { t = std::move(s); }},
      {"self move assignment",
       [](string& s, string&) {
         // Moving through a second name keeps compilers from warning about a plain self-move.
         string& same = s;
         s = std::move(same);
       }},
      {"accessors",
       [](string& s, string&) {
         (void)s.len();
         (void)s();
         (void)s(3);
         (void)s[3];
         (void)s.c_str();
         (void)s.view();
         (void)s.size();
         (void)s.length();
         (void)s.data();
       }},
      {"hashing a string, a view and a text",
       [](string& s, string&) {
         // The view and the text are passed as they are; turning either into a string first would
         // show up as an allocation.
         const std::hash<string> hash;
         (void)hash(s);
         (void)hash(std::string_view("Hello"));
         (void)hash("Hello");
       }},
      {"member toupper and tolower", [](string& s, string&) { s.toupper().tolower(); }},
      {"comparisons with a text",
       [](string& s, string&) {
         (void)(s == "Hello");
         (void)("Hello" != s);
         (void)(s < "Hello");
         (void)("Hello" > s);
         (void)(s <= "Hello");
         (void)("Hello" >= s);
       }},
      {"comparisons of strings",
       [](string& s, string& t) {
         (void)(s == t);
         (void)(s != t);
         (void)(s < t);
         (void)(s > t);
         (void)(s <= t);
         (void)(s >= t);
       }},
  };
#if defined(__cpp_lib_generic_unordered_lookup)
  // The map is made before the allocator is armed; only lookups run armed.
  std::unordered_map<string, int, std::hash<string>, std::equal_to<>> counts;
  // Inserting makes a node and a key on the heap, so it has to come before the run that counts.
  counts[string("Hello")] = 1;
  // The lambda refers to `counts`, which lives to the end of the test and so outlasts the loop
  // that calls it. Without the transparent hash and equality, each lookup would need a string as
  // its key and would allocate.
  rows.push_back({"lookups by a view and a text in a transparent map", [&](string&, string&) {
                    (void)counts.find(std::string_view("Hello World.").substr(0, 5));
                    (void)counts.count("World.");
                    (void)counts.contains(std::string_view("Hello"));
                  }});
#endif
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Made anew for each row, since some rows move from `s` or change its case. Its 12 bytes keep
    // position 3, used by the accessors, in range.
    string s("Hello World.");
    string t("Hello");
    failing_allocator::tally tally;
    {
      failing_allocator::armed armed(0);
      r.run(s, t);
      tally = armed.disarm();
    }
    // Counts allocations and not live blocks, so that a temporary buffer released before the
    // operation returns is noticed too.
    EXPECT_EQ(tally.allocations, 0);
  }
}

}  // namespace
