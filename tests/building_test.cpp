// SPDX-License-Identifier: MIT
// What concat, join and string_builder share: the kinds of parts they
// take, and what they make of parts that alias the result or pass the
// length limit. concat_and_join_test.cpp and string_builder_test.cpp test
// each on its own.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <forward_list>
#include <iterator>
#include <list>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "lexiweft/string.hpp"
#include "repeat.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::concat;
using lexiweft::join;
using lexiweft::string;
using lexiweft::string_builder;
using lexiweft_test::contents;
using lexiweft_test::repeat;

// What compiles and what must not. Each trait asks whether a call is
// well-formed, so a rejected argument shows up as `false` here instead of
// as an error somewhere else.

template <class Void, class... Parts>
struct concat_takes : std::false_type {};
// Chosen when the call with const lvalues of these types is well-formed; otherwise substitution
// fails quietly and the primary template's false stands. The void parameter comes first because a
// parameter pack has to be last.
template <class... Parts>
struct concat_takes<std::void_t<decltype(lexiweft::concat(std::declval<const Parts&>()...))>,
                    Parts...> : std::true_type {};
// Passes the void that std::void_t yields, without which the specialization could not match.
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
  // A kind that one of the three takes and another refuses stops the compilation here, so a single
  // is_part assertion below speaks for all three.
  static_assert(concat_takes_v<Part> == append_takes<Part>::value);
  static_assert(concat_takes_v<Part> == add_assign_takes<Part>::value);
  return concat_takes_v<Part>;
}

// The range is passed as a const lvalue, so a type qualifies only if it can be walked while const.
template <class Range, class Separator, class = void>
struct join_takes_range : std::false_type {};
template <class Range, class Separator>
struct join_takes_range<Range, Separator,
                        std::void_t<decltype(lexiweft::join(std::declval<const Range&>(),
                                                            std::declval<const Separator&>()))>>
    : std::true_type {};

// Both ends have the same type and are passed as rvalues; only the separator is a const reference.
template <class Iterator, class Separator, class = void>
struct join_takes_iterators : std::false_type {};
template <class Iterator, class Separator>
struct join_takes_iterators<
    Iterator, Separator,
    std::void_t<decltype(lexiweft::join(std::declval<Iterator>(), std::declval<Iterator>(),
                                        std::declval<const Separator&>()))>> : std::true_type {};

// A plain enum converts to an integer by itself and a scoped one does not, so both are tried as
// parts.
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
// A reference to such an array is what a literal like "abc" passes.
static_assert(concat_takes_v<char[4]>);
// An empty pack is accepted too: concat() gives an empty string.
static_assert(concat_takes_v<>);
static_assert(concat_takes_v<string, const char*, char, std::string_view, std::string>);

// No number is taken for a character, and nothing else passes for a part.
static_assert(!is_part<int>());
// Arithmetic types convert to char implicitly, so a plain char parameter would take them; these
// assertions hold concat, append and += to refusing them.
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
// A builder's contents have to be passed on through str().
static_assert(!is_part<string_builder>());
// One unsuitable argument rejects the whole call, whether it stands last, as here, or in the
// middle, as below.
static_assert(!concat_takes_v<string, int>);
static_assert(!concat_takes_v<char, bool, const char*>);

// Ranges and iterators of parts join; a part is never taken for a range of
// characters, although a string has begin() and end().
static_assert(join_takes_range<std::vector<string>, const char*>::value);
// Built-in arrays count as ranges as well.
static_assert(join_takes_range<string[3], char>::value);
static_assert(join_takes_range<std::list<std::string_view>, string>::value);
static_assert(join_takes_range<std::vector<char>, std::string>::value);
static_assert(join_takes_range<std::array<char, 3>, char>::value);
// A forward_list has no size() and walks one way only, which is enough for join's two passes. The
// null separator stands for an empty text.
static_assert(join_takes_range<std::forward_list<const char*>, std::nullptr_t>::value);
static_assert(!join_takes_range<string, char>::value);
static_assert(!join_takes_range<std::string, char>::value);
static_assert(!join_takes_range<std::string_view, char>::value);
static_assert(!join_takes_range<char[4], char>::value);
static_assert(!join_takes_range<std::vector<int>, char>::value);
// Its elements are bools, which are no parts.
static_assert(!join_takes_range<std::vector<bool>, char>::value);
static_assert(!join_takes_range<std::vector<string*>, char>::value);
// The separator has to be a part too, however suitable the elements are.
static_assert(!join_takes_range<std::vector<string>, int>::value);
static_assert(!join_takes_range<int, char>::value);
// A string pointer is refused as a part but works as an iterator, because what it points to is a
// string.
static_assert(join_takes_iterators<string*, const char*>::value);
static_assert(join_takes_iterators<const char* const*, char>::value);
// Two texts are two parts, not the ends of a range of characters.
static_assert(!join_takes_iterators<const char*, char>::value);
static_assert(!join_takes_iterators<char*, char>::value);
static_assert(!join_takes_iterators<int*, char>::value);
static_assert(!join_takes_iterators<string*, int>::value);
// An input iterator can be read only once, and join reads twice.
static_assert(!join_takes_iterators<std::istream_iterator<std::string>, char>::value);

// One part of each kind, and the bytes it stands for.
using part = std::variant<string, const char*, char, std::string_view, std::string>;

// value is the part as passed in, bytes what it should add to a result; the two differ where the
// part holds a NUL or is null.
struct part_row {
  const char* name;
  part value;
  std::string bytes;
};

// The expected bytes end at the first NUL even when a view or std::string is longer: the five
// bytes of "kl\0mn" count as "kl", and a lone NUL character adds nothing.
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
    // The visitor is compiled once for each kind in the variant, so every call below gets the part
    // with its own type and picks the overload for it.
    std::visit(
        [&](const auto& p) {
          using kind = std::decay_t<decltype(p)>;
          EXPECT_EQ(contents(concat(p)), row.bytes);
          // The parts around it show that a NUL ends only its own part: "kl\0mn" gives "<kl>",
          // with the closing bracket intact.
          EXPECT_EQ(contents(concat('<', p, ">")), "<" + row.bytes + ">");

          // append and += each add the part once, so both ways in are checked against a single
          // doubled result.
          string_builder b;
          b.append(p);
          b += p;
          // The length must leave out the bytes from the NUL on: two times "kl" is 4, not 10.
          EXPECT_EQ(b.len(), static_cast<int>(2 * row.bytes.size()));
          EXPECT_EQ(contents(b.str()), row.bytes + row.bytes);

          // A list offers no random access, so join has to manage by stepping through it.
          const std::list<kind> items{p, p, p};
          // Empty parts keep their separators, so three of them give ",,".
          const std::string three = row.bytes + "," + row.bytes + "," + row.bytes;
          EXPECT_EQ(contents(join(items, ",")), three);
          EXPECT_EQ(contents(join(items.begin(), items.end(), ',')), three);
          const char* const letters[] = {"a", "b", "c"};
          // Here the part is the separator, used twice between three letters; one that adds no
          // bytes leaves "abc".
          EXPECT_EQ(contents(join(letters, p)), "a" + row.bytes + "b" + row.bytes + "c");
        },
        row.value);
  }
}

// 16 rows against 16 give 256 ordered pairs, a part paired with itself included.
TEST(BuildingParts, EveryPairOfKindsGoesTogetherInOrder) {
  for (const part_row& first : part_rows()) {
    for (const part_row& second : part_rows()) {
      SCOPED_TRACE(std::string(first.name) + " then " + second.name);
      std::visit(
          [&](const auto& p, const auto& q) {
            // With p on both sides, each part is seen before and after the other within one call.
            EXPECT_EQ(contents(concat(p, q, p)), first.bytes + second.bytes + first.bytes);
            string_builder b;
            b.append(p).append(q);
            EXPECT_EQ(contents(b.str()), first.bytes + second.bytes);
          },
          first.value, second.value);
    }
  }
}

TEST(Building, ReadsPartsThatAliasTheResultOrEachOther) {
  struct Row {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and each row builds its own
    // objects.
    std::string (*build)();
    std::string expected;
  };
  const Row rows[] = {
      {"concat of a string and its own tail, assigned to it",
       [] {
         // s(3) points into the buffer of s, so the result has to be complete before the
         // assignment replaces that buffer.
         string s("Hello");
         s = concat(s, s(3));
         return contents(s);
       },
       "Hellolo"},
      {"concat of a string's contents in three forms, assigned to it",
       [] {
         // A pointer, a view and the string itself all refer to the same two bytes.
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
         // The separator is the tail "c" of the middle element, so the result is a, c, bc, c, d
         // run together.
         const string items[] = {"a", "bc", "d"};
         return contents(join(items, items[1](1)));
       },
       "acbccd"},
      {"join assigned to one of its elements",
       [] {
         // Element 1 is operand, separator and target at once; it may change only after join has
         // read it for the last time.
         string items[] = {"a", "b", "c"};
         items[1] = join(items, items[1]);
         return contents(items[1]);
       },
       "abbbc"},
      {"builder appending its own result so far",
       [] {
         // Each step doubles the contents, from "ab" to "abab" to "abababab". str() on an lvalue
         // leaves the builder's contents in place.
         string_builder b;
         b += "ab";
         b += b.str();
         b.append(b.str());
         return contents(b.str());
       },
       "abababab"},
      {"builder appending its own result, growing each time",
       [] {
         // 2 bytes doubled 12 times are 8192, so the room has to grow repeatedly while the
         // builder's own text is being appended.
         string_builder b;
         b += "xy";
         for (int i = 0; i < 12; ++i) {
           b += b.str();
         }
         return contents(b.str());
       },
       repeat("xy", 1 << 12)},
      {"builder given back the result that emptied it",
       [] {
         string_builder b;
         b += "ab";
         // The argument is evaluated before append runs, so the builder is already empty when its
         // text comes back. Had str() left the contents behind, the result would be "abab".
         b.append(std::move(b).str());  // NOLINT(bugprone-use-after-move)
         return contents(b.str());
       },
       "ab"},
      {"string rebuilt from a builder that read it",
       [] {
         // The builder takes "abc" and then the tail "bc", and s is overwritten only after both
         // were read.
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

// Parts of 2^30 bytes, half the limit and a little more: one fits, two do
// not. Skipped where the heap cannot give 2 GiB, which only an exception
// tells: a build without them has no such test.
#if defined(__cpp_exceptions)
TEST(BuildingLengthLimit, TwoPartsOfHalfTheLimitThrowAndChangeNothing) {
  // A std::bad_alloc from the storage or from the builder's first append ends in the handler below
  // and skips the test. Inside an EXPECT_THROW it would count as a failure, since
  // std::length_error is expected there.
  try {
    // Not a std::string, which with 32-bit pointers holds at most 2^30 - 1
    // bytes in libstdc++.
    std::vector<char> storage((std::size_t{1} << 30) + 1, 'x');
    // The final NUL makes the storage a text of 2^30 bytes, which the view covers without the NUL.
    storage.back() = '\0';
    const char* const half = storage.data();
    const std::string_view view(half, storage.size() - 1);
    // Two halves make 2^31 bytes, one more than the largest 32-bit int, the type in which lengths
    // are reported.
    EXPECT_THROW(static_cast<void>(concat(view, view)), std::length_error);
    // The length of a text is known only after scanning for its NUL, so this total of 2^31 + 1 is
    // reached differently from the view's below.
    EXPECT_THROW(static_cast<void>(concat(half, 'y', half)), std::length_error);
    EXPECT_THROW(static_cast<void>(concat(view, 'y', view)), std::length_error);
    // The empty separator adds nothing, so the elements alone pass the limit.
    EXPECT_THROW(static_cast<void>(join(std::vector<std::string_view>{view, view}, "")),
                 std::length_error);

    string_builder b;
    // One half fits, which leaves the builder in a valid state that the failing appends must
    // preserve.
    b += view;
    const int length = b.len();
    EXPECT_EQ(length, 1 << 30);
    EXPECT_THROW(b += view, std::length_error);
    EXPECT_THROW(b += half, std::length_error);
    EXPECT_EQ(b.len(), length);
    // The refused appends must leave the builder usable: one more byte is still within the limit
    // and has to go in.
    b += 'y';
    EXPECT_EQ(b.len(), length + 1);
  } catch (const std::bad_alloc&) {
    GTEST_SKIP() << "no room for 2 GiB";
  }
}
#endif

}  // namespace
