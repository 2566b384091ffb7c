// SPDX-License-Identifier: MIT
// lexiweft/fmt.hpp: a lexiweft::string must format exactly as a
// std::string_view of the same contents, for every specifier, including
// those that {fmt} rejects for strings.
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "lexiweft/fmt.hpp"

#include "../formatting_cases.hpp"

namespace {

using lexiweft::string;

// What fmt::format makes of one argument, or the error it reports.
template <typename T>
std::string format_one(const std::string& format_string, const T& value) {
  try {
    return fmt::format(fmt::runtime(format_string), value);
  } catch (const fmt::format_error& error) {
    return std::string("format_error: ") + error.what();
  }
}

TEST(FmtFormatter, FormatsAsTheStringViewOfItsContents) {
  for (const char* contents : lexiweft_test::formatted_contents) {
    const string s(contents);
    for (const char* format_string : lexiweft_test::string_format_strings) {
      SCOPED_TRACE(std::string(format_string) + " of \"" + contents + "\"");
      EXPECT_EQ(format_one(format_string, s),
                format_one(format_string, std::string_view(contents)));
    }
  }
}

TEST(FmtFormatter, TakesWidthAndPrecisionFromArguments) {
  const std::string_view view("Hello World.");
  const string s("Hello World.");
  for (const int width : {0, 5, 20}) {
    for (const int precision : {0, 5, 20}) {
      SCOPED_TRACE(fmt::format("width {} precision {}", width, precision));
      EXPECT_EQ(fmt::format("[{:^{}.{}}]", s, width, precision),
                fmt::format("[{:^{}.{}}]", view, width, precision));
    }
  }
}

TEST(FmtFormatter, ChecksFormatStringsAtCompileTime) {
  // Literal format strings are checked by the compiler where {fmt} can, so
  // these lines also show that the formatter takes part in that check.
  EXPECT_EQ(fmt::format("{:>8}", string("abc")), "     abc");
  EXPECT_EQ(fmt::format("[{:*^7.2}]", string("abc")), "[**ab***]");
  EXPECT_EQ(fmt::format("{}{}", string("ab"), string()), "ab");
}

TEST(FmtFormatter, FormatsInsideRangesAsStringViewsDo) {
  const std::vector<string> strings{string("ab"), string(), string("c\"d")};
  const std::vector<std::string_view> views{"ab", "", "c\"d"};
  EXPECT_EQ(fmt::format("{}", strings), fmt::format("{}", views));
}

}  // namespace
