// SPDX-License-Identifier: MIT
// lexiweft-demo: shows lexiweft::string at work, one page at a time.
//
// All the values the pages share live here for the whole run, declared in
// the order the pages create them, so that they are destroyed in reverse,
// the title strings last.

#include <optional>

#include "command_line.hpp"
#include "pages.hpp"
#include "terminal.hpp"

int main(int argc, char* argv[]) {
  using lexiweft::string;
  using namespace lexiweft_demo;

  terminal::prepare_standard_streams();
  if (const std::optional<int> status = answer_command_line(argc, argv)) {
    return *status;
  }

  const terminal::session console;
  terminal::clear_screen();

  const string title1("Lexiweft Version 1.1");
  const string title2("Written by Ostrevan");
  const string title3("Demonstration of methods & operators");
  const string title4("Hit any key to continue,");
  const string title5("or <Ctrl>C to exit...");
  title_page(title1, title2, title3, title4, title5);

  string str1;
  construction_page(str1);
  string str2;
  repetition_page(str1, str2);
  string str3;
  concatenation_page(str3);
  string str4;
  substrings_page(str4);
  string str5;
  multiplier_page(str5);
  string str6;
  string str6a;
  string str6b;
  string str6c;
  justification_page(str6, str6a, str6b, str6c);
  equality_page(str1);
  case_page(str1);
  int pos = 0;
  index_page(str1, pos);
  string str7;
  string* array = nullptr;
  int num = 0;
  int i = 0;
  split_page(str7, array, num, i);
  gsub_page(str7, i);
  sub_page(str1, i);
  substr_page(str3, str4);
  return 0;
}
