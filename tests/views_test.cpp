// SPDX-License-Identifier: MIT
// split_view and occurrences: the same pieces as split's array and the same
// positions as gsub replaces, for every form of subject and pattern.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "lexiweft/string.hpp"
#include "repeat.hpp"

#if defined(__cpp_lib_ranges)
#include <ranges>
#endif

#if defined(__linux__) && UINTPTR_MAX > 0xFFFFFFFFU
#include <sys/mman.h>
#include <unistd.h>
#define LEXIWEFT_TEST_LONGER_THAN_A_STRING 1
#endif

namespace {

using lexiweft::occurrences;
using lexiweft::split_view;
using lexiweft::string;
using lexiweft_test::repeat;

#if defined(__cpp_lib_ranges)
// Checks the ranges from split_view and occurrences against results obtained another way: the
// array of split, a search with std::string::find, and the count that gsub returns. Compile-time
// checks first fix which argument types are accepted and what the ranges offer. Two tests then run
// every subject from cases with every pattern, copying the ranges into vectors through pieces_of
// and positions_of to compare them. The rest cover empty and null input, copied iterators,
// temporary subjects and joining.
static_assert(std::ranges::forward_range<lexiweft::split_range>);
static_assert(std::ranges::forward_range<lexiweft::occurrence_range>);
// A piece is a view of bytes held elsewhere, so code that keeps pieces beyond the subject's life
// has to copy them.
static_assert(std::same_as<std::ranges::range_value_t<lexiweft::split_range>, std::string_view>);
static_assert(std::same_as<std::ranges::range_value_t<lexiweft::occurrence_range>, int>);
#endif

// Whether split_view and occurrences take a subject and pattern of these
// types.
template <class Subject, class Pattern, class = void>
struct splits : std::false_type {};
// Chosen only when the call compiles. If it does not, this specialization drops out without an
// error and the false answer of the primary template stands.
template <class Subject, class Pattern>
struct splits<Subject, Pattern,
              std::void_t<decltype(split_view(std::declval<Subject>(), std::declval<Pattern>()))>>
    : std::true_type {};
template <class Subject, class Pattern, class = void>
struct finds : std::false_type {};
template <class Subject, class Pattern>
struct finds<Subject, Pattern,
             std::void_t<decltype(occurrences(std::declval<Subject>(), std::declval<Pattern>()))>>
    : std::true_type {};

static_assert(splits<const string&, const char*>::value);
static_assert(splits<string, string>::value);
static_assert(splits<const char*, char>::value);
static_assert(splits<std::nullptr_t, std::nullptr_t>::value);
static_assert(splits<const char (&)[4], std::string_view>::value);
static_assert(splits<const string&, const std::string&>::value);
// A temporary std::string would die while the range still views it.
static_assert(!splits<const string&, std::string>::value);
static_assert(!finds<const string&, std::string>::value);
// Numbers are not characters. A view subject is taken, whatever its value
// category: the range copies what it cannot borrow.
static_assert(!splits<const string&, int>::value);
static_assert(!finds<const string&, bool>::value);
static_assert(!splits<int, char>::value);
static_assert(!finds<char, char>::value);
static_assert(splits<std::string_view, const char*>::value);
static_assert(splits<std::string, std::string_view>::value);
static_assert(finds<const std::string&, char>::value);
static_assert(finds<string, char>::value);

// Fields of 1 to 15 bytes, some of them bytes of 0x80 and above, each
// followed by `delimiter`, `fields` times.
std::string fields(std::size_t count, const std::string& delimiter) {
  std::string s;
  for (std::size_t i = 0; i < count; ++i) {
    // 7 and 15 share no factor, so 15 fields in a row have 15 different widths: 1, 8, 15, 7, 14
    // and so on.
    const std::size_t width = 1 + (i * 7) % 15;
    for (std::size_t k = 0; k < width; ++k) {
      // The letter shifts with both i and k, so neighbouring fields differ. Commas, spaces and
      // bars can come only from the delimiter.
      s += static_cast<char>(k % 5 == 4 ? 0xB3 : 'a' + (i + k) % 26);
    }
    // The last field is followed by a delimiter too, so splitting there gives one more piece than
    // count, an empty one: 500 fields make 501 pieces.
    s += delimiter;
  }
  return s;
}

// Copies the bytes out, so the result stays valid after the range and its subject are gone.
std::vector<std::string> pieces_of(const lexiweft::split_range& range) {
  std::vector<std::string> pieces;
  for (const std::string_view piece : range) {
    pieces.emplace_back(piece);
  }
  return pieces;
}

std::vector<int> positions_of(const lexiweft::occurrence_range& range) {
  return {range.begin(), range.end()};
}

// The pieces that split stores, from element 0 of its array.
std::vector<std::string> split_pieces(const std::string& subject, const std::string& delimiter) {
  // split points this at an array that the caller must release with delete[], so the pieces are
  // copied out first.
  string* array = nullptr;
  const int count = lexiweft::split(string(subject.c_str()), array, string(delimiter.c_str()));
  std::vector<std::string> pieces;
  for (int i = 0; i < count; ++i) {
    pieces.emplace_back(array[i].view());
  }
  delete[] array;
  return pieces;
}

// Left to right, each after the end of the last.
std::vector<int> disjoint_positions(const std::string& subject, const std::string& pattern) {
  std::vector<int> found;
  // std::string::find matches an empty pattern at once and at + 0 never advances, so the loop
  // below would not end.
  if (pattern.empty()) {
    return found;
  }
  // Resuming after the whole match keeps the matches apart: "aa" in "aaaaa" is found at 0 and 2,
  // and the search from 4 finds nothing.
  for (std::size_t at = subject.find(pattern); at != std::string::npos;
       at = subject.find(pattern, at + pattern.size())) {
    found.push_back(static_cast<int>(at));
  }
  return found;
}

struct Case {
  std::string subject;
  std::string pattern;
};

// Every subject with every pattern, so that each edge meets each other.
std::vector<Case> cases() {
  // 162 bytes of alternating a and b, except for a c at offset 80, so a comparison with plain "ab"
  // text agrees for 80 bytes before it fails.
  const std::string broken = repeat("ab", 40) + "cb" + repeat("ab", 40);
  // Covers delimiters at the edges and side by side, overlapping matches, high bytes and long
  // texts. The two subjects near 64 bytes put their comma at offsets 63 and 64.
  const std::vector<std::string> subjects = {
      "",
      "a",
      ",",
      ",,",
      "a,b",
      ",a,",
      "a,,b,",
      "aaaaa",
      "abababab",
      "a | b | | c",
      "\xB3\xFF,\x80\xFF\xFF\xB3",
      fields(9, ","),
      repeat("a", 63) + ",",
      repeat("a", 64) + "," + repeat("b", 64),
      fields(300, ","),
      fields(300, " | "),
      fields(2500, ","),
      repeat("a", 20000),
      repeat("ab", 10000) + "c",
      repeat(repeat("x", 99) + "y", 200),
      // Every other start a candidate that fails late: the searcher goes
      // over to its Two-Way search, and finds more than a batch with it.
      repeat(broken + "x", 300),
  };
  // Some patterns are longer than many subjects and cannot match there, yet match often elsewhere:
  // the 500 letters fit 40 times into the subject of 20000.
  const std::vector<std::string> patterns = {
      "",
      ",",
      "a",
      "aa",
      " | ",
      "ab",
      "aba",
      "\xFF",
      "\xFF\xB3",
      "abc",
      repeat("x", 99) + "y",
      repeat("a", 500),
      broken,
  };
  std::vector<Case> all;
  for (const std::string& subject : subjects) {
    for (const std::string& pattern : patterns) {
      all.push_back({subject, pattern});
    }
  }
  return all;
}

// Shows at most 16 bytes of each text, as some subjects run to tens of thousands; the size helps
// to tell apart those that start alike.
std::string name_of(const Case& c) {
  return "subject of " + std::to_string(c.subject.size()) + " bytes \"" + c.subject.substr(0, 16) +
         "\", pattern \"" + c.pattern.substr(0, 16) + "\"";
}

TEST(SplitView, GivesTheArraysPiecesForEveryFormOfDelimiter) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(name_of(c));
    const std::vector<std::string> expected = split_pieces(c.subject, c.pattern);
    const string subject(c.subject.c_str());
    const string delimiter(c.pattern.c_str());
    EXPECT_EQ(pieces_of(split_view(subject, delimiter)), expected);
    EXPECT_EQ(pieces_of(split_view(c.subject.c_str(), c.pattern.c_str())), expected);
    EXPECT_EQ(pieces_of(split_view(subject, std::string_view(c.pattern))), expected);
    EXPECT_EQ(pieces_of(split_view(string(subject), string(delimiter))), expected);
    const std::string& lvalue = c.subject;
    EXPECT_EQ(pieces_of(split_view(lvalue, c.pattern)), expected);
    EXPECT_EQ(pieces_of(split_view(std::string_view(c.subject), delimiter)), expected);
    EXPECT_EQ(pieces_of(split_view(std::string(c.subject), std::string_view(c.pattern))), expected);
    if (c.pattern.size() <= 1) {
      EXPECT_EQ(pieces_of(split_view(subject, c.pattern.empty() ? '\0' : c.pattern[0])), expected);
    }
  }
}

TEST(Occurrences, GivesThePositionsThatGsubReplaces) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(name_of(c));
    const std::vector<int> expected = disjoint_positions(c.subject, c.pattern);
    const string subject(c.subject.c_str());
    const string pattern(c.pattern.c_str());
    const std::vector<int> got = positions_of(occurrences(subject, pattern));
    EXPECT_EQ(got, expected);
    string replaced = subject;
    EXPECT_EQ(static_cast<int>(got.size()), lexiweft::gsub(pattern, "", replaced, 0));
    EXPECT_EQ(positions_of(occurrences(c.subject.c_str(), c.pattern.c_str())), expected);
    EXPECT_EQ(positions_of(occurrences(string(subject), std::string_view(c.pattern))), expected);
    const std::string& lvalue = c.subject;
    EXPECT_EQ(positions_of(occurrences(lvalue, c.pattern)), expected);
    EXPECT_EQ(positions_of(occurrences(std::string_view(c.subject), pattern)), expected);
    EXPECT_EQ(positions_of(occurrences(std::string(c.subject), c.pattern.c_str())), expected);
    if (c.pattern.size() == 1) {
      EXPECT_EQ(positions_of(occurrences(subject, c.pattern[0])), expected);
    }
  }
}

// An empty or null subject still gives one empty piece, not none, even when the delimiter is empty
// too.
TEST(SplitView, EdgesOfTheSubject) {
  using pieces = std::vector<std::string>;
  EXPECT_EQ(pieces_of(split_view("", ",")), pieces{""});
  EXPECT_EQ(pieces_of(split_view(nullptr, ",")), pieces{""});
  EXPECT_EQ(pieces_of(split_view("", "")), pieces{""});
  EXPECT_EQ(pieces_of(split_view("abc", "")), (pieces{"a", "b", "c"}));
  EXPECT_EQ(pieces_of(split_view("abc", nullptr)), (pieces{"a", "b", "c"}));
  EXPECT_EQ(pieces_of(split_view(",a,", ',')), (pieces{"", "a", ""}));
  // The matches at 0 and 2 leave an empty piece before each, and the byte at 4 is the last piece.
  EXPECT_EQ(pieces_of(split_view("aaaaa", "aa")), (pieces{"", "", "a"}));
  // The delimiter ends at its NUL although the view is 3 bytes long, so the cut is made at ":"
  // alone.
  EXPECT_EQ(pieces_of(split_view("a:b", std::string_view(":\0b", 3))), (pieces{"a", "b"}));
  EXPECT_EQ(pieces_of(split_view("ab", "abc")), pieces{"ab"});
}

// An empty pattern matches nothing here, whereas split_view cuts at every byte for it. A null
// pointer and the NUL character count as empty.
TEST(Occurrences, AnEmptyPatternGivesNoPosition) {
  EXPECT_TRUE(positions_of(occurrences("abc", "")).empty());
  EXPECT_TRUE(positions_of(occurrences("", "")).empty());
  EXPECT_TRUE(positions_of(occurrences("abc", '\0')).empty());
  EXPECT_TRUE(positions_of(occurrences(nullptr, nullptr)).empty());
  EXPECT_EQ(positions_of(occurrences("banana", "an")), (std::vector<int>{1, 3}));
}

// Copies must not share their progress: a moves on by 200 pieces while b stays at the first, and
// c, copied from a there, must still be at 200 after a has reached the end.
TEST(SplitView, IteratorsWalkIndependently) {
  // More pieces than a batch holds, so that copies part in later batches.
  const string subject(fields(500, ",").c_str());
  const auto range = split_view(subject, ',');
  const std::vector<std::string> all = pieces_of(range);
  ASSERT_EQ(all.size(), 501U);

  auto a = range.begin();
  auto b = a;
  for (std::size_t i = 0; i < 200; ++i) {
    ++a;
  }
  auto c = a;  // a copy taken halfway
  std::size_t i = 0;
  for (; b != range.end(); ++b, ++i) {
    ASSERT_EQ(*b, all[i]) << "piece " << i;
  }
  EXPECT_EQ(i, all.size());
  for (i = 200; a != range.end(); ++a, ++i) {
    ASSERT_EQ(*a, all[i]) << "piece " << i;
  }
  EXPECT_EQ(i, all.size());
  EXPECT_EQ(*c, all[200]);
  // The postfix step returns the iterator from before the move, so piece 200 is read once more and
  // 201 only afterwards.
  EXPECT_EQ(*c++, all[200]);
  EXPECT_EQ(*c, all[201]);
  EXPECT_EQ(std::distance(range.begin(), range.end()), 501);
  // Walking a range again searches it again.
  EXPECT_EQ(pieces_of(range), all);
}

// Each 3-byte block ends in its comma, so comma k is at 3 * k + 2: 2, 5, 8, and 2102 after 700
// steps.
TEST(Occurrences, IteratorsWalkIndependently) {
  const string subject(repeat("ab,", 1000).c_str());
  const auto range = occurrences(subject, ',');
  auto a = range.begin();
  auto b = a;
  for (int i = 0; i < 700; ++i) {
    ++a;
  }
  EXPECT_EQ(*a, 3 * 700 + 2);
  EXPECT_EQ(*b, 2);
  int count = 0;
  for (; b != range.end(); ++b, ++count) {
    ASSERT_EQ(*b, 3 * count + 2);
  }
  EXPECT_EQ(count, 1000);
  // a is still at comma 700 of 1000 although b has walked to the end, so 300 remain.
  EXPECT_EQ(std::distance(a, range.end()), 300);
  // These ranges allow their end to be read; it gives -1, which cannot be a position.
  EXPECT_EQ(*range.end(), -1);
  EXPECT_EQ(range.end(), decltype(range.end())());
}

TEST(SplitView, ARangeKeepsATemporarySubjectAlive) {
  std::vector<std::string> pieces;
  // Before C++23, the two strings joined here and their sum are destroyed before the loop body
  // runs, so the pieces stay valid only because the range holds the subject itself.
  for (const std::string_view piece : split_view(string("a,b") + string(",c"), ",")) {
    pieces.emplace_back(piece);
  }
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", "c"}));

  std::vector<int> positions;
  for (const int at : occurrences(string("banana"), string("an"))) {
    positions.push_back(at);
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 3}));

  // A range that owns its subject can be moved and copied; the one moved
  // from holds "".
  auto range = split_view(string("x y"), string(" "));
  auto moved = std::move(range);
  const auto copy = moved;
  EXPECT_EQ(pieces_of(moved), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(pieces_of(copy), (std::vector<std::string>{"x", "y"}));
  // Splitting "" gives one empty piece, so a moved-from range can still be walked and is not an
  // empty range.
  EXPECT_EQ(pieces_of(range), std::vector<std::string>{""});  // NOLINT(bugprone-use-after-move)
}

// A std::string lvalue is borrowed, through its c_str(); a temporary one,
// and a view that need not end in a NUL, are copied up to their first NUL.
TEST(SplitView, AViewSubjectIsBorrowedOrCopiedUpToItsFirstNul) {
  using pieces = std::vector<std::string>;
  const std::string line("a,b\0,c", 6);
  const auto borrowed = split_view(line, ',');
  EXPECT_EQ(pieces_of(borrowed), (pieces{"a", "b"}));
  EXPECT_EQ((*borrowed.begin()).data(), line.c_str());

  const char bytes[] = "a,b,c";
  const std::string_view view(bytes, 3);  // "a,b": the rest is not the view's
  const auto copied = split_view(view, ',');
  EXPECT_EQ(pieces_of(copied), (pieces{"a", "b"}));
  EXPECT_NE((*copied.begin()).data(), bytes);
  EXPECT_EQ(positions_of(occurrences(view, ',')), (std::vector<int>{1}));

  std::vector<int> positions;
  for (const int at : occurrences(std::string("banana\0an", 9), std::string_view("an"))) {
    positions.push_back(at);
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 3}));
  pieces fields;
  for (const std::string_view field : split_view(std::string("x y"), ' ')) {
    fields.emplace_back(field);
  }
  EXPECT_EQ(fields, (pieces{"x", "y"}));
  // A delimiter that views the subject itself.
  const std::string own("abab");
  EXPECT_EQ(pieces_of(split_view(own, std::string_view(own).substr(2))), (pieces{"", "", ""}));
}

// begin() of a temporary range does not compile (tests/temporary_ranges/
// shows it); the range-for and std::views keep the range alive and take
// its begin() as an lvalue's.
template <class Range, class = void>
struct begins_as_rvalue : std::false_type {};
template <class Range>
struct begins_as_rvalue<Range, std::void_t<decltype(std::declval<Range>().begin())>>
    : std::true_type {};
static_assert(!begins_as_rvalue<lexiweft::split_range>::value);
static_assert(!begins_as_rvalue<lexiweft::occurrence_range>::value);
static_assert(!begins_as_rvalue<const lexiweft::split_range>::value);
static_assert(begins_as_rvalue<lexiweft::split_range&>::value);
static_assert(begins_as_rvalue<const lexiweft::occurrence_range&>::value);

// A std::views pipe over a temporary range wraps it in an owning_view
// (__cpp_lib_ranges 202110); clang before 15 cannot compile libstdc++'s
// owning_view for any range, a std::vector's included.
#if defined(__cpp_lib_ranges) && __cpp_lib_ranges >= 202110L && \
    !(defined(__clang__) && __clang_major__ < 15 && defined(__GLIBCXX__))
TEST(SplitView, StandardViewsTakeATemporaryRange) {
  std::vector<std::size_t> sizes;
  for (const std::size_t size :
       split_view(string("a,bb,ccc"), ',') |
           std::views::transform([](std::string_view piece) { return piece.size(); })) {
    sizes.push_back(size);
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2, 3}));
  std::vector<int> positions;
  for (const int at : occurrences(std::string("banana"), "an") | std::views::take(1)) {
    positions.push_back(at);
  }
  EXPECT_EQ(positions, std::vector<int>{1});
}
#endif

TEST(SplitView, PiecesJoin) {
  EXPECT_EQ(lexiweft::join(split_view("1,2,3", ','), " + "), "1 + 2 + 3");
}

#if defined(LEXIWEFT_TEST_LONGER_THAN_A_STRING)
// A text of more than string::max_length bytes that takes little memory:
// the same chunk of a file, all 'x', mapped again and again, but for one
// chunk that holds `count` disjoint "ab" from text position `from` on, and
// an anonymous page after the last chunk for the NUL.
class longer_than_a_string {
 public:
  longer_than_a_string(std::size_t from, std::size_t count) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t chunk = (std::size_t{1} << 20) / page * page + page;
    // The run starts half a chunk in, so that it does not cross chunks.
    offset_ = chunk / 2;
    const std::size_t run = from + offset_;
    const std::size_t run_chunk = run / chunk;
    chunks_ = run_chunk + 2;
    size_ = chunks_ * chunk + page;
    std::FILE* file = std::tmpfile();
    void* region = mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (file == nullptr || region == MAP_FAILED) {
      if (file != nullptr) {
        std::fclose(file);
      }
      return;
    }
    region_ = static_cast<char*>(region);
    std::string bytes(2 * chunk, 'x');
    for (std::size_t i = 0; i < count; ++i) {
      bytes.replace(chunk + run % chunk + 2 * i, 2, "ab");
    }
    const int fd = fileno(file);
    bool mapped =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    for (std::size_t i = 0; mapped && i < chunks_; ++i) {
      const auto at = static_cast<off_t>(i == run_chunk ? chunk : 0);
      mapped =
          mmap(region_ + i * chunk, chunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, at) != MAP_FAILED;
    }
    mapped = mapped && mmap(region_ + chunks_ * chunk, page, PROT_READ,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED;
    std::fclose(file);  // the mappings keep the file
    if (!mapped) {
      munmap(region_, size_);
      region_ = nullptr;
    }
  }
  longer_than_a_string(const longer_than_a_string&) = delete;
  longer_than_a_string& operator=(const longer_than_a_string&) = delete;
  longer_than_a_string(longer_than_a_string&&) = delete;
  longer_than_a_string& operator=(longer_than_a_string&&) = delete;
  ~longer_than_a_string() {
    if (region_ != nullptr) {
      munmap(region_, size_);
    }
  }

  // Null if the system would not map it.
  [[nodiscard]] const char* text() const {
    return region_ != nullptr ? region_ + offset_ : nullptr;
  }

 private:
  char* region_ = nullptr;
  std::size_t size_ = 0;
  std::size_t offset_ = 0;
  std::size_t chunks_ = 0;
};

// Positions up to string::max_length are handed out, in the same batch as
// the first one past it, whether that batch is the first or a later one;
// the step to the first one past it throws.
TEST(Occurrences, AWalkPastMaxLengthGivesEveryPositionBeforeThrowing) {
  const auto max = static_cast<std::size_t>(string::max_length);
  struct row {
    const char* name;
    std::size_t fitting;  // positions up to max_length
    std::size_t count;
  };
  const row rows[] = {
      {"in the first batch", 50, 100},
      {"in a later batch", 150, 300},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const longer_than_a_string text(max - 2 * (r.fitting - 1), r.count);
    if (text.text() == nullptr) {
      GTEST_SKIP() << "the system would not map a text of 2 GiB";
    }
    std::vector<int> found;
    bool threw = false;
    try {
      for (const int at : occurrences(text.text(), "ab")) {
        found.push_back(at);
      }
    } catch (const std::length_error&) {
      threw = true;
    }
    EXPECT_TRUE(threw);
    ASSERT_EQ(found.size(), r.fitting);
    for (std::size_t i = 0; i < r.fitting; ++i) {
      EXPECT_EQ(found[i], string::max_length - 2 * static_cast<int>(r.fitting - 1 - i));
    }
  }
  // The first position past it throws at once, from begin().
  const longer_than_a_string past(max + 1, 1);
  ASSERT_NE(past.text(), nullptr);
  const lexiweft::occurrence_range from_past = occurrences(past.text(), "ab");
  EXPECT_THROW((void)from_past.begin(), std::length_error);
}
#endif

}  // namespace
