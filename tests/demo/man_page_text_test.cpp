// SPDX-License-Identifier: MIT
// What the manual page says of the pages, against the program's page
// table: how many follow the title page, and the keys of the example that
// writes them all.

#include <fstream>
#include <iterator>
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

// The bytes of `page` that follow `lead` up to the first byte of `stops`,
// or "" if `lead` is not there. A plain search, not std::regex, whose code
// GCC 12 warns about falsely under the sanitizers.
std::string after(const std::string& page, const std::string& lead, const char* stops) {
  const std::size_t start = page.find(lead);
  if (start == std::string::npos) {
    return "";
  }
  const std::size_t from = start + lead.size();
  return page.substr(from, page.find_first_of(stops, from) - from);
}

TEST(DemoManPage, CountsThePagesAfterTheTitlePageAsTheProgramDoes) {
  // The page writes its numbers in words.
  const std::string numbers[] = {
      "no",       "one",     "two",     "three",     "four",     "five",     "six",
      "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  const std::string page = man_page();
  const std::string counted = after(page, "a title page, and then walks through ", " \n");
  ASSERT_FALSE(counted.empty()) << "no count of the pages in " << LEXIWEFT_DEMO_MAN_PAGE;
  const int after_title = page_count - 1;
  ASSERT_LT(static_cast<std::size_t>(after_title), std::size(numbers))
      << "the number of pages, " << after_title << ", is not in the list of words";
  EXPECT_EQ(counted, numbers[after_title]);
}

TEST(DemoManPage, ExampleTypesAKeyForEachPage) {
  const std::string page = man_page();
  const std::string example = after(page, "printf '", "'");
  ASSERT_FALSE(example.empty()) << "no example with printf in " << LEXIWEFT_DEMO_MAN_PAGE;
  ASSERT_NE(page.find("printf '" + example + "' | lexiweft-demo"), std::string::npos)
      << "the printf example does not feed lexiweft-demo";
  EXPECT_EQ(example, letters(page_count));
}

}  // namespace
}  // namespace lexiweft_demo_test
