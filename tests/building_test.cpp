// SPDX-License-Identifier: MIT
// Building strings in linear time: concat, join and string_builder.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <iterator>
#include <list>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::concat;
using lexiweft::join;
using lexiweft::string;
using lexiweft::string_builder;
using lexiweft_test::contents;

std::string repeated(std::string_view piece, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) {
    bytes += piece;
  }
  return bytes;
}

// What compiles and what must not. Each trait asks whether a call is
// well-formed, so a rejected argument shows up as `false` here instead of
// as an error somewhere else.

template <class Void, class... Parts>
struct concat_takes : std::false_type {};
template <class... Parts>
struct concat_takes<std::void_t<decltype(lexiweft::concat(std::declval<const Parts&>()...))>,
                    Parts...> : std::true_type {};
template <class... Parts>
constexpr bool concat_takes_v = concat_takes<void, Parts...>::value;

template <class Part, class = void>
struct append_takes : std::false_type {};
template <class Part>
struct append_takes<Part, std::void_t<decltype(std::declval<string_builder&>().append(
                              std::declval<const Part&>()))>> : std::true_type {};

template <class Part, class = void>
struct add_assign_takes : std::false_type {};
template <class Part>
struct add_assign_takes<
    Part, std::void_t<decltype(std::declval<string_builder&>() += std::declval<const Part&>())>>
    : std::true_type {};

// True when concat, append and += all take `Part`, false when none does.
template <class Part>
constexpr bool is_part() {
  static_assert(concat_takes_v<Part> == append_takes<Part>::value);
  static_assert(concat_takes_v<Part> == add_assign_takes<Part>::value);
  return concat_takes_v<Part>;
}

template <class Range, class Separator, class = void>
struct join_takes_range : std::false_type {};
template <class Range, class Separator>
struct join_takes_range<Range, Separator,
                        std::void_t<decltype(lexiweft::join(std::declval<const Range&>(),
                                                            std::declval<const Separator&>()))>>
    : std::true_type {};

template <class Iterator, class Separator, class = void>
struct join_takes_iterators : std::false_type {};
template <class Iterator, class Separator>
struct join_takes_iterators<
    Iterator, Separator,
    std::void_t<decltype(lexiweft::join(std::declval<Iterator>(), std::declval<Iterator>(),
                                        std::declval<const Separator&>()))>> : std::true_type {};

enum plain_enum { plain_value };
enum class scoped_enum { value };

// Every kind of part, alone or mixed.
static_assert(is_part<string>());
static_assert(is_part<const char*>());
static_assert(is_part<char*>());
static_assert(is_part<std::nullptr_t>());
static_assert(is_part<char>());
static_assert(is_part<std::string_view>());
static_assert(is_part<std::string>());
static_assert(concat_takes_v<char[4]>);
static_assert(concat_takes_v<>);
static_assert(concat_takes_v<string, const char*, char, std::string_view, std::string>);

// No number is taken for a character, and nothing else passes for a part.
static_assert(!is_part<int>());
static_assert(!is_part<long>());
static_assert(!is_part<bool>());
static_assert(!is_part<signed char>());
static_assert(!is_part<unsigned char>());
static_assert(!is_part<wchar_t>());
static_assert(!is_part<char16_t>());
static_assert(!is_part<double>());
static_assert(!is_part<plain_enum>());
static_assert(!is_part<scoped_enum>());
static_assert(!is_part<const unsigned char*>());
static_assert(!is_part<const void*>());
static_assert(!is_part<string*>());
static_assert(!is_part<std::vector<char>>());
static_assert(!is_part<string_builder>());
static_assert(!concat_takes_v<string, int>);
static_assert(!concat_takes_v<char, bool, const char*>);

// Ranges and iterators of parts join; a part is never taken for a range of
// characters, although a string has begin() and end().
static_assert(join_takes_range<std::vector<string>, const char*>::value);
static_assert(join_takes_range<string[3], char>::value);
static_assert(join_takes_range<std::list<std::string_view>, string>::value);
static_assert(join_takes_range<std::vector<char>, std::string>::value);
static_assert(join_takes_range<std::array<char, 3>, char>::value);
static_assert(join_takes_range<std::forward_list<const char*>, std::nullptr_t>::value);
static_assert(!join_takes_range<string, char>::value);
static_assert(!join_takes_range<std::string, char>::value);
static_assert(!join_takes_range<std::string_view, char>::value);
static_assert(!join_takes_range<char[4], char>::value);
static_assert(!join_takes_range<std::vector<int>, char>::value);
static_assert(!join_takes_range<std::vector<bool>, char>::value);
static_assert(!join_takes_range<std::vector<string*>, char>::value);
static_assert(!join_takes_range<std::vector<string>, int>::value);
static_assert(!join_takes_range<int, char>::value);
static_assert(join_takes_iterators<string*, const char*>::value);
static_assert(join_takes_iterators<const char* const*, char>::value);
// Two texts are two parts, not the ends of a range of characters.
static_assert(!join_takes_iterators<const char*, char>::value);
static_assert(!join_takes_iterators<char*, char>::value);
static_assert(!join_takes_iterators<int*, char>::value);
static_assert(!join_takes_iterators<string*, int>::value);
// An input iterator can be read only once, and join reads twice.
static_assert(!join_takes_iterators<std::istream_iterator<std::string>, char>::value);

static_assert(std::is_nothrow_move_constructible_v<string_builder>);
static_assert(std::is_nothrow_move_assignable_v<string_builder>);
static_assert(std::is_nothrow_default_constructible_v<string_builder>);

// One part of each kind, and the bytes it stands for.
using part = std::variant<string, const char*, char, std::string_view, std::string>;

struct part_row {
  const char* name;
  part value;
  std::string bytes;
};

const std::vector<part_row>& part_rows() {
  static const std::vector<part_row> rows = {
      {"string", string("ab"), "ab"},
      {"empty string", string(), ""},
      {"string of high bytes", string("\x80\xB3\xFF"), "\x80\xB3\xFF"},
      {"text", "cd", "cd"},
      {"empty text", "", ""},
      {"null text", static_cast<const char*>(nullptr), ""},
      {"character", 'x', "x"},
      {"high byte", '\xFF', "\xFF"},
      {"NUL character", '\0', ""},
      {"view", std::string_view("ef"), "ef"},
      {"view of part of a text", std::string_view("ghij", 2), "gh"},
      {"view holding a NUL", std::string_view("kl\0mn", 5), "kl"},
      {"view starting with a NUL", std::string_view("\0op", 3), ""},
      {"empty view", std::string_view(), ""},
      {"std::string", std::string("qr"), "qr"},
      {"std::string holding a NUL", std::string("s\0t", 3), "s"},
  };
  return rows;
}

TEST(BuildingParts, EachKindAddsItsBytesUpToTheFirstNul) {
  for (const part_row& row : part_rows()) {
    SCOPED_TRACE(row.name);
    std::visit(
        [&](const auto& p) {
          using kind = std::decay_t<decltype(p)>;
          EXPECT_EQ(contents(concat(p)), row.bytes);
          EXPECT_EQ(contents(concat('<', p, ">")), "<" + row.bytes + ">");

          string_builder b;
          b.append(p);
          b += p;
          EXPECT_EQ(b.len(), static_cast<int>(2 * row.bytes.size()));
          EXPECT_EQ(contents(b.str()), row.bytes + row.bytes);

          const std::list<kind> items{p, p, p};
          const std::string three = row.bytes + "," + row.bytes + "," + row.bytes;
          EXPECT_EQ(contents(join(items, ",")), three);
          EXPECT_EQ(contents(join(items.begin(), items.end(), ',')), three);
          const char* const letters[] = {"a", "b", "c"};
          EXPECT_EQ(contents(join(letters, p)), "a" + row.bytes + "b" + row.bytes + "c");
        },
        row.value);
  }
}

TEST(BuildingParts, EveryPairOfKindsGoesTogetherInOrder) {
  for (const part_row& first : part_rows()) {
    for (const part_row& second : part_rows()) {
      SCOPED_TRACE(std::string(first.name) + " then " + second.name);
      std::visit(
          [&](const auto& p, const auto& q) {
            EXPECT_EQ(contents(concat(p, q, p)), first.bytes + second.bytes + first.bytes);
            string_builder b;
            b.append(p).append(q);
            EXPECT_EQ(contents(b.str()), first.bytes + second.bytes);
          },
          first.value, second.value);
    }
  }
}

// Strings, texts and characters alone go through the list of texts; the
// first 16 are measured once and any further ones twice, so the rows reach
// past 16.
TEST(Concat, JoinsListsOfTextsAndLongRunsOfParts) {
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
// length around the copy's short cases, gives what the generic path gives.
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
    EXPECT_EQ(contents(join(strings.data(), strings.data() + count, std::string_view("--"))),
              contents(expected));
    EXPECT_EQ(contents(join(strings.data(), strings.data() + count, strings[count / 2])),
              contents(join(forward, strings[count / 2])));
  }
  const string* const none = nullptr;
  EXPECT_STREQ(join(none, none, std::string_view(",")).c_str(), "");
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

TEST(Building, ReadsPartsThatAliasTheResultOrEachOther) {
  struct Row {
    const char* name;
    std::string (*build)();
    std::string expected;
  };
  const Row rows[] = {
      {"concat of a string and its own tail, assigned to it",
       [] {
         string s("Hello");
         s = concat(s, s(3));
         return contents(s);
       },
       "Hellolo"},
      {"concat of a string's contents in three forms, assigned to it",
       [] {
         string s("ab");
         s = concat(s(), s.view(), s);
         return contents(s);
       },
       "ababab"},
      {"join whose separator is one of the elements",
       [] {
         const string items[] = {"a", "b", "c"};
         return contents(join(items, items[1]));
       },
       "abbbc"},
      {"join whose separator points into an element",
       [] {
         const string items[] = {"a", "bc", "d"};
         return contents(join(items, items[1](1)));
       },
       "acbccd"},
      {"join assigned to one of its elements",
       [] {
         string items[] = {"a", "b", "c"};
         items[1] = join(items, items[1]);
         return contents(items[1]);
       },
       "abbbc"},
      {"builder appending its own result so far",
       [] {
         string_builder b;
         b += "ab";
         b += b.str();
         b.append(b.str());
         return contents(b.str());
       },
       "abababab"},
      {"builder appending its own result, growing each time",
       [] {
         string_builder b;
         b += "xy";
         for (int i = 0; i < 12; ++i) {
           b += b.str();
         }
         return contents(b.str());
       },
       repeated("xy", 1 << 12)},
      {"builder given back the result that emptied it",
       [] {
         string_builder b;
         b += "ab";
         b.append(std::move(b).str());  // NOLINT(bugprone-use-after-move)
         return contents(b.str());
       },
       "ab"},
      {"string rebuilt from a builder that read it",
       [] {
         string s("abc");
         string_builder b;
         b += s;
         b += s(1);
         s = std::move(b).str();
         return contents(s);
       },
       "abcbc"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.build(), row.expected);
  }
}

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
  string_builder& also_moved = moved;
  moved = std::move(also_moved);
  EXPECT_EQ(contents(moved.str()), "reused");

  const string_builder empty;
  string_builder copy_of_empty(empty);
  EXPECT_EQ(contents(copy_of_empty.str()), "");
  copy_of_empty += 'x';
  EXPECT_EQ(contents(copy_of_empty.str()), "x");
}

// Long random runs of every operation against std::string doing the same,
// which finds any slip at the edges of the room as it grows, is reserved,
// cleared, copied and handed over.
TEST(StringBuilder, AgreesWithStdStringOverRandomRuns) {
  for (const unsigned seed : {1U, 2U, 3U, 4U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    const auto random_bytes = [&](bool with_nuls) {
      std::string bytes(below(40), '\0');
      for (char& c : bytes) {
        c = static_cast<char>(with_nuls && below(8) == 0 ? 0 : 1 + below(255));
      }
      return bytes;
    };
    string_builder b;
    std::string model;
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
      EXPECT_EQ(b.len(), static_cast<int>(model.size()));
    }
    EXPECT_EQ(contents(b.str()), model);
  }
}

TEST(BuildingLengthLimit, ReserveBeyondMaxLengthThrowsAndKeepsTheBuilder) {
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
    b += 'd';
    EXPECT_EQ(contents(b.str()), "abcd");
  }
}

// 32768 separators of 64 KiB between empty elements make 2^31 bytes, two
// more than max_length; the join throws before it allocates any of them.
TEST(BuildingLengthLimit, JoinPastMaxLengthThrows) {
  const std::string separator(std::size_t{1} << 16, '-');
  const std::vector<const char*> elements((std::size_t{1} << 15) + 1, "");
  const std::vector<string> no_strings(elements.size());
  EXPECT_THROW(static_cast<void>(join(elements, separator)), std::length_error);
  EXPECT_THROW(static_cast<void>(join(no_strings.begin(), no_strings.end(), separator)),
               std::length_error);
}

// Parts of 2^30 bytes, half the limit and a little more: one fits, two do
// not. Skipped where the heap cannot give 2 GiB.
TEST(BuildingLengthLimit, TwoPartsOfHalfTheLimitThrowAndChangeNothing) {
  try {
    // Not a std::string, which with 32-bit pointers holds at most 2^30 - 1
    // bytes in libstdc++.
    std::vector<char> storage((std::size_t{1} << 30) + 1, 'x');
    storage.back() = '\0';
    const char* const half = storage.data();
    const std::string_view view(half, storage.size() - 1);
    EXPECT_THROW(static_cast<void>(concat(view, view)), std::length_error);
    EXPECT_THROW(static_cast<void>(concat(half, 'y', half)), std::length_error);
    EXPECT_THROW(static_cast<void>(concat(view, 'y', view)), std::length_error);
    EXPECT_THROW(static_cast<void>(join(std::vector<std::string_view>{view, view}, "")),
                 std::length_error);

    string_builder b;
    b += view;
    const int length = b.len();
    EXPECT_EQ(length, 1 << 30);
    EXPECT_THROW(b += view, std::length_error);
    EXPECT_THROW(b += half, std::length_error);
    EXPECT_EQ(b.len(), length);
    b += 'y';
    EXPECT_EQ(b.len(), length + 1);
  } catch (const std::bad_alloc&) {
    GTEST_SKIP() << "no room for 2 GiB";
  }
}

}  // namespace
