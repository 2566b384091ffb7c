// SPDX-License-Identifier: MIT
// A `char` where a one-byte text is meant: each form with a character gives
// what the form with the text of that byte gives, the NUL character being
// the empty text; and no other integer type is taken for a character.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::string;
using lexiweft_test::contents;

// What compiles. A deleted or missing form fails the expression, and with
// it the detection, instead of the build.
template <class L, class R, class = void>
struct can_add : std::false_type {};
// declval keeps the value category written in the argument: const string& tests an lvalue, a bare
// char a temporary. If overload resolution picks a deleted operator the expression is ill-formed,
// and the answer is false.
template <class L, class R>
struct can_add<L, R, std::void_t<decltype(std::declval<L>() + std::declval<R>())>>
    : std::true_type {};

template <class P, class = void>
struct can_index : std::false_type {};
template <class P>
struct can_index<
    P, std::void_t<decltype(lexiweft::index(std::declval<const string&>(), std::declval<P>()))>>
    : std::true_type {};

template <class P, class = void>
struct can_split_array : std::false_type {};
// The array argument is an lvalue pointer because split stores the new array through it.
template <class P>
struct can_split_array<
    P, std::void_t<decltype(lexiweft::split(std::declval<const string&>(), std::declval<string*&>(),
                                            std::declval<P>()))>> : std::true_type {};

template <class P, class R, class = void>
struct can_gsub : std::false_type {};
// The subject is a non-const lvalue, as gsub rewrites it in place.
template <class P, class R>
struct can_gsub<P, R,
                std::void_t<decltype(lexiweft::gsub(std::declval<P>(), std::declval<R>(),
                                                    std::declval<string&>()))>> : std::true_type {};

template <class P, class R, class = void>
struct can_sub : std::false_type {};
template <class P, class R>
struct can_sub<P, R,
               std::void_t<decltype(lexiweft::sub(std::declval<P>(), std::declval<R>(),
                                                  std::declval<string&>()))>> : std::true_type {};

static_assert(can_add<const string&, char>::value && can_add<char, const string&>::value);
// Named characters and temporary strings have to work as well as the forms above, so deduction
// must not depend on constness or on lvalues.
static_assert(can_add<string&, char&>::value && can_add<const char&, string>::value);
static_assert(can_index<char>::value && can_split_array<char>::value);
static_assert(can_gsub<char, const char*>::value && can_gsub<char, char>::value &&
              can_gsub<const string&, char>::value && can_gsub<const char*, char>::value);
static_assert(can_sub<char, const char*>::value && can_sub<char, char>::value &&
              can_sub<const char*, char>::value);

// Integers of other types are not characters, whatever their value.
static_assert(!can_add<const string&, int>::value && !can_add<int, const string&>::value);
// All of these convert to char implicitly, so they are refused only if the overloads rule the
// conversion out.
static_assert(!can_add<const string&, signed char>::value &&
              !can_add<const string&, unsigned char>::value &&
              !can_add<const string&, bool>::value && !can_add<const string&, long>::value);
static_assert(!can_index<int>::value && !can_index<unsigned char>::value);
static_assert(!can_split_array<int>::value && !can_split_array<wchar_t>::value);
// A wrong type in either position is enough to refuse the call, even when the other argument is a
// proper character.
static_assert(!can_gsub<int, char>::value && !can_gsub<char, int>::value &&
              !can_gsub<signed char, const char*>::value);
static_assert(!can_sub<int, char>::value && !can_sub<char, long>::value);

// The text that the character stands for.
std::string text_of(char c) { return c == '\0' ? std::string() : std::string(1, c); }

// NUL stands for the empty text. Where char is signed, the two high bytes are negative, which
// would show up any mistake in widening them.
const char characters[] = {'a', ',', ' ', '\0', '\xB3', '\xFF', '\x01'};
// These include an empty subject, delimiters at both ends and side by side, overlapping repeats in
// "banana", and bytes outside ASCII.
const char* const subjects[] = {"", "a", ",a,,b,", "banana", "\xB3x\xB3", " a b ", "\x01\xFF"};

std::string describe(const char* subject, char c) {
  // The character is shown as a number, since some cannot be printed. Going through unsigned char
  // makes the high byte 255 instead of -1 where char is signed.
  return "subject \"" + std::string(subject) + "\", character " +
         std::to_string(static_cast<unsigned char>(c));
}

TEST(CharacterArguments, JoiningWithACharacterJoinsItsText) {
  for (const char* subject : subjects) {
    for (const char c : characters) {
      SCOPED_TRACE(describe(subject, c));
      const string s(subject);
      // The temporary from text_of lives to the end of the full expression, so its c_str() stays
      // valid during the addition.
      EXPECT_EQ(contents(s + c), contents(s + text_of(c).c_str()));
      EXPECT_EQ(contents(c + s), contents(text_of(c).c_str() + s));
    }
  }
}

// A literal 0 is an int, but also a null pointer constant, so it can match a text parameter. The
// int that can_add tests comes from declval and is no such constant, which is why that form is
// refused while this one compiles.
TEST(CharacterArguments, TheLiteralZeroIsStillTheNullText) {
  const string s("ab");
  EXPECT_EQ(contents(s + 0), "ab");
  EXPECT_EQ(contents(0 + s), "ab");
  // The null text acts as the empty pattern, which is found at the very start.
  EXPECT_EQ(lexiweft::index(s, 0), 0);
  string* array = nullptr;
  // With an empty delimiter the two characters come out as two pieces.
  EXPECT_EQ(lexiweft::split(s, array, 0), 2);
  delete[] array;
  string t("ab");
  // The empty pattern matches before the first character, and the limit of 1 stops there, giving
  // "xab".
  EXPECT_EQ(lexiweft::gsub(0, 'x', t, 1), 1);
  EXPECT_EQ(contents(t), "xab");
  // Works on the "xab" left by the previous call: the null replacement deletes the a.
  EXPECT_EQ(lexiweft::sub('a', 0, t), 1);
  EXPECT_EQ(contents(t), "xb");
}

TEST(CharacterArguments, IndexOfACharacterIsIndexOfItsText) {
  for (const char* subject : subjects) {
    for (const char c : characters) {
      SCOPED_TRACE(describe(subject, c));
      const string s(subject);
      EXPECT_EQ(lexiweft::index(s, c), lexiweft::index(s, text_of(c).c_str()));
    }
  }
  EXPECT_EQ(lexiweft::index(string("a=b"), '='), 1);
}

// Gives the expected pieces by the string form of split. They are copied out before the array is
// released, because the caller of split owns the array and frees it with delete[].
std::vector<std::string> split_with(const string& s, const string& delimiter) {
  string* array = nullptr;
  const int n = lexiweft::split(s, array, delimiter);
  std::vector<std::string> pieces;
  for (int i = 0; i < n; ++i) {
    pieces.push_back(contents(array[i]));
  }
  delete[] array;
  return pieces;
}

TEST(CharacterArguments, SplittingAtACharacterSplitsAtItsText) {
  for (const char* subject : subjects) {
    for (const char c : characters) {
      SCOPED_TRACE(describe(subject, c));
      const string s(subject);
      string* array = nullptr;
      // The character form is called directly here; going through split_with would test the string
      // form against itself.
      const int n = lexiweft::split(s, array, c);
      std::vector<std::string> pieces;
      for (int i = 0; i < n; ++i) {
        pieces.push_back(contents(array[i]));
      }
      delete[] array;
      EXPECT_EQ(pieces, split_with(s, string(text_of(c).c_str())));
    }
  }
}

TEST(CharacterArguments, SubstitutingACharacterSubstitutesItsText) {
  // The NUL deletes each match, and 'a' also occurs among the patterns, so a match may be replaced
  // by itself.
  const char replacements[] = {'-', '\0', 'a'};
  for (const char* subject : subjects) {
    for (const char c : characters) {
      for (const char r : replacements) {
        SCOPED_TRACE(describe(subject, c) + ", replacement " +
                     std::to_string(static_cast<unsigned char>(r)));
        const string pattern(text_of(c).c_str());
        const string replacement(text_of(r).c_str());
        // One pair of calls: what the character form returned and left in the subject, beside what
        // the text form did.
        struct form {
          const char* name;
          int got_count;
          string got;
          int want_count;
          string want;
        };
        std::vector<form> forms;
        // Runs both calls at once, each on its own fresh copy of the subject, because substitution
        // changes the string it is given. The callables are generic parameters, so each lambda is
        // passed without conversion.
        const auto add = [&](const char* name, auto with_characters, auto with_texts) {
          form f{name, 0, string(subject), 0, string(subject)};
          f.got_count = with_characters(f.got);
          f.want_count = with_texts(f.want);
          forms.push_back(std::move(f));
        };
        add(
            "gsub(c, text)", [&](string& s) { return lexiweft::gsub(c, replacement, s); },
            [&](string& s) { return lexiweft::gsub(pattern, replacement, s); });
        add(
            "gsub(text, c)", [&](string& s) { return lexiweft::gsub(pattern, r, s); },
            [&](string& s) { return lexiweft::gsub(pattern, replacement, s); });
        // The limit must pass through the character form too: "banana" with a replaced by -
        // becomes "b-n-na", with a count of 2.
        add(
            "gsub(c, c, 2)", [&](string& s) { return lexiweft::gsub(c, r, s, 2); },
            [&](string& s) { return lexiweft::gsub(pattern, replacement, s, 2); });
        add(
            "sub(c, text)", [&](string& s) { return lexiweft::sub(c, replacement, s); },
            [&](string& s) { return lexiweft::sub(pattern, replacement, s); });
        add(
            "sub(text, c)", [&](string& s) { return lexiweft::sub(pattern, r, s); },
            [&](string& s) { return lexiweft::sub(pattern, replacement, s); });
        add(
            "sub(c, c)", [&](string& s) { return lexiweft::sub(c, r, s); },
            [&](string& s) { return lexiweft::sub(pattern, replacement, s); });
        for (const form& f : forms) {
          SCOPED_TRACE(f.name);
          // The count is compared apart from the text, because replacing a with a leaves the text
          // unchanged and only the count shows that matches were made.
          EXPECT_EQ(f.got_count, f.want_count);
          EXPECT_EQ(contents(f.got), contents(f.want));
        }
      }
    }
  }
}

TEST(CharacterArguments, TheDocumentedExamples) {
  EXPECT_EQ(contents(string("ab") + '!'), "ab!");
  EXPECT_EQ(contents('[' + string("ab")), "[ab");
  string s("a,b,c");
  EXPECT_EQ(lexiweft::gsub(',', ";", s), 2);
  EXPECT_EQ(contents(s), "a;b;c");
  // A NUL replacement is the empty text, so both semicolons vanish and the count is still 2.
  EXPECT_EQ(lexiweft::gsub(';', '\0', s), 2);
  EXPECT_EQ(contents(s), "abc");
  string t("a,b,c");
  // Only the first comma changes, unlike with gsub above.
  EXPECT_EQ(lexiweft::sub(',', '+', t), 1);
  EXPECT_EQ(contents(t), "a+b,c");
}

TEST(CharacterArguments, ASubjectMayBeItsOwnReplacement) {
  string s("a-b");
  // The replacement must be the value s had before the call: a, then "a-b", then b. The hyphen
  // that arrives with it is not matched again, so the count is 1.
  EXPECT_EQ(lexiweft::gsub('-', s, s), 1);
  EXPECT_EQ(contents(s), "aa-bb");
}

}  // namespace
