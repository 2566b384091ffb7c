// SPDX-License-Identifier: MIT
// std::format and std::print: a lexiweft::string must format exactly as a
// std::string_view of the same contents, for every specifier, including
// those that the standard library rejects for strings, and inside ranges.
#include <cstdio>
#include <format>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>
#if defined(__cpp_lib_print)
#include <print>
#endif

#include <gtest/gtest.h>

#include "lexiweft/string.hpp"

#include "../formatting_cases.hpp"

namespace {

using lexiweft::string;

// What std::vformat makes of one argument, or the error it reports.
template <typename T>
std::string format_one(std::string_view format_string, const T& value) {
  try {
    return std::vformat(format_string, std::make_format_args(value));
  } catch (const std::format_error& error) {
    return std::string("format_error: ") + error.what();
  }
}

TEST(StdFormatter, FormatsAsTheStringViewOfItsContents) {
  for (const char* contents : lexiweft_test::formatted_contents) {
    const string s(contents);
    for (const char* format_string : lexiweft_test::string_format_strings) {
      SCOPED_TRACE(std::string(format_string) + " of \"" + contents + "\"");
      EXPECT_EQ(format_one(format_string, s),
                format_one(format_string, std::string_view(contents)));
    }
  }
}

TEST(StdFormatter, TakesWidthAndPrecisionFromArguments) {
  const std::string_view view("Hello World.");
  const string s("Hello World.");
  for (const int width : {0, 5, 20}) {
    for (const int precision : {0, 5, 20}) {
      SCOPED_TRACE(std::format("width {} precision {}", width, precision));
      EXPECT_EQ(std::format("[{:^{}.{}}]", s, width, precision),
                std::format("[{:^{}.{}}]", view, width, precision));
    }
  }
}

TEST(StdFormatter, ChecksFormatStringsAtCompileTime) {
  // Literal format strings are checked by the compiler, so these lines also
  // show that the formatter takes part in that check.
  EXPECT_EQ(std::format("{:>8}", string("abc")), "     abc");
  EXPECT_EQ(std::format("[{:*^7.2}]", string("abc")), "[**ab***]");
  EXPECT_EQ(std::format("{}{}", string("ab"), string()), "ab");
  std::string out;
  std::format_to(std::back_inserter(out), "<{:4}>", string("ab"));
  EXPECT_EQ(out, "<ab  >");
  EXPECT_EQ(std::formatted_size("{:.1}", string("ab")), 1U);
}

#if defined(__cpp_lib_format_ranges)
static_assert(std::formattable<string, char>);
static_assert(!std::formattable<string, wchar_t>, "bytes are no wide characters");

// C++23 would format a string as a range of characters if it had no
// formatter of its own; inside a range it is an element as a view is.
TEST(StdFormatter, FormatsInsideRangesAsStringViewsDo) {
  const std::vector<string> strings{string("ab"), string(), string("c\"d\t")};
  const std::vector<std::string_view> views{"ab", "", "c\"d\t"};
  for (const char* format_string : {"{}", "{::}", "{::?}", "{:n}", "{::>4}"}) {
    SCOPED_TRACE(format_string);
    EXPECT_EQ(format_one(format_string, strings), format_one(format_string, views));
  }
  EXPECT_EQ(std::format("{}", string("abc")), "abc");
}
#endif

#if defined(__cpp_lib_print)
// std::print writes what std::format makes.
TEST(StdFormatter, PrintsAsFormatMakes) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::print(file, "[{:>6}|{:.2}]", string("abc"), string("xyz"));
  std::println(file, "{}", string("Hello World."));
  std::rewind(file);
  char read[64] = {};
  const std::size_t length = std::fread(read, 1, sizeof read - 1, file);
  std::fclose(file);
  EXPECT_EQ(std::string_view(read, length), "[   abc|xy]Hello World.\n");
}
#endif

}  // namespace
