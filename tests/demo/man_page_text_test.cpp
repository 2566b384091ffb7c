// SPDX-License-Identifier: MIT
// What the manual page says of the pages, against the program's page
// table: how many follow the title page, and the keys of the example that
// writes them all.

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "named_keys.hpp"

namespace lexiweft_demo_test {
namespace {

std::string man_page() {
  std::ifstream page(LEXIWEFT_DEMO_MAN_PAGE, std::ios::binary);
  return {std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()};
}

TEST(DemoManPage, CountsThePagesAfterTheTitlePageAsTheProgramDoes) {
  // The page writes its numbers in words.
  const std::string numbers[] = {
      "no",       "one",     "two",     "three",     "four",     "five",     "six",
      "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  const std::string page = man_page();
  std::smatch counted;
  ASSERT_TRUE(std::regex_search(
      page, counted, std::regex(R"(a title page, and then walks through (\S+)\s+pages)")))
      << "no count of the pages in " << LEXIWEFT_DEMO_MAN_PAGE;
  const int after_title = page_count - 1;
  ASSERT_LT(static_cast<std::size_t>(after_title), std::size(numbers))
      << "the number of pages, " << after_title << ", is not in the list of words";
  EXPECT_EQ(counted[1], numbers[after_title]);
}

TEST(DemoManPage, ExampleTypesAKeyForEachPage) {
  const std::string page = man_page();
  std::smatch example;
  ASSERT_TRUE(std::regex_search(page, example, std::regex(R"(printf '([^']*)' \| lexiweft-demo)")))
      << "no example with printf in " << LEXIWEFT_DEMO_MAN_PAGE;
  EXPECT_EQ(example[1], letters(page_count));
}

}  // namespace
}  // namespace lexiweft_demo_test
