// SPDX-License-Identifier: MIT
// The comparisons as callers write them: a literal, an array, a pointer or a
// string on either side, named or temporary. Since C++20 every `a == b` also
// weighs the reversed `b == a`, and every `a != b` the rewritten
// `!(a == b)`; the library's own operators must still be the ones chosen,
// without ambiguity. A rewritten candidate would answer bool, not int, so
// the checks below tell them apart, and this file fails to compile in any
// language version where a form became ambiguous.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::string;

template <class L, class R>
constexpr bool all_six_answer_int =
    std::is_same_v<decltype(std::declval<L>() == std::declval<R>()), int>&&
        std::is_same_v<decltype(std::declval<L>() != std::declval<R>()), int>&&
            std::is_same_v<decltype(std::declval<L>() < std::declval<R>()), int>&&
                std::is_same_v<decltype(std::declval<L>() > std::declval<R>()), int>&&
                    std::is_same_v<decltype(std::declval<L>() <= std::declval<R>()), int>&&
                        std::is_same_v<decltype(std::declval<L>() >= std::declval<R>()), int>;

static_assert(all_six_answer_int<const string&, const char*>);
static_assert(all_six_answer_int<const char*, const string&>);
static_assert(all_six_answer_int<const string&, const string&>);
static_assert(all_six_answer_int<string&, string&>);
static_assert(all_six_answer_int<string, string>);
static_assert(all_six_answer_int<string&, const char (&)[2]>);
static_assert(all_six_answer_int<const char (&)[2], string&>);
static_assert(all_six_answer_int<char*, const string&>);
static_assert(all_six_answer_int<const string&, char*>);
static_assert(all_six_answer_int<const string&, std::string_view>);
static_assert(all_six_answer_int<std::string_view, const string&>);
static_assert(all_six_answer_int<string, std::string_view>);
static_assert(all_six_answer_int<const string&, const std::string&>);
static_assert(all_six_answer_int<const std::string&, const string&>);
static_assert(all_six_answer_int<std::string, string>);
// The literal 0 is still the null text, not a view.
static_assert(std::is_same_v<decltype(std::declval<const string&>() == 0), int>);
static_assert(std::is_same_v<decltype(0 != std::declval<const string&>()), int>);

using lexiweft_test::answers;

// "a" < "b": the answers of ==, !=, <, >, <=, >= in that order.
constexpr const char* a_before_b = "011010";
constexpr const char* b_after_a = "010101";
constexpr const char* same = "100011";

TEST(ComparisonForms, LiteralsOnEitherSideCompareInTheOrderWritten) {
  const string a("a");
  string b("b");
  char mutable_b[] = "b";
  struct row {
    const char* form;
    std::string got;
    const char* want;
  };
  const row rows[] = {
      {"s == \"x\"", answers(a, "b"), a_before_b},
      {"\"x\" == s", answers("b", a), b_after_a},
      {"s == t", answers(a, b), a_before_b},
      {"t == s", answers(b, a), b_after_a},
      {"s == s", answers(a, a), same},
      {"s == char array", answers(b, mutable_b), same},
      {"char* == s", answers(static_cast<char*>(mutable_b), a), b_after_a},
      {"temporary == \"x\"", answers(string("a"), "a"), same},
      {"\"x\" == temporary", answers("a", string("b")), a_before_b},
      {"s == string_view", answers(a, std::string_view("b")), a_before_b},
      {"string_view == s", answers(std::string_view("b"), a), b_after_a},
      {"s == std::string", answers(b, std::string("a")), b_after_a},
      {"std::string == s", answers(std::string("a"), b), a_before_b},
      {"temporary == std::string", answers(string("a"), std::string("a")), same},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.form);
    EXPECT_EQ(r.got, r.want);
  }
}

}  // namespace
