// SPDX-License-Identifier: MIT
// The pages of the demonstration and the state they share. Each page
// prints its screen and nothing more; main() shows them in the order of
// page_table.def, with the pause between pages after each.

#ifndef LEXIWEFT_DEMO_PAGES_HPP
#define LEXIWEFT_DEMO_PAGES_HPP

#include <lexiweft/string.hpp>

namespace lexiweft_demo {

using lexiweft::string;

// Every value that one page creates and a later page reads, under the name
// that the pages' source lines print. The state lives for the whole run,
// and its members are declared in the order the pages create them, so that
// they are destroyed in reverse, the title strings last.
struct page_state {
  const string title1{"Lexiweft Version 1.1"};
  const string title2{"Written by Ostrevan"};
  const string title3{"Demonstration of methods & operators"};
  const string title4{"Hit any key to continue,"};
  const string title5{"or <Ctrl>C to exit..."};
  string str1;
  string str2;
  string str3;
  string str4;
  string str5;
  string str6;
  string str6a;
  string str6b;
  string str6c;
  int pos = 0;
  string str7;
  // split's array, which the program keeps to its end and never releases.
  string* array = nullptr;
  int num = 0;
  int i = 0;
  // substr's two results.
  string tail;
  string piece;
};

// The five title strings, centred in 78 columns.
void title_page(page_state& state);
// Construction and the accessors: creates str1.
void construction_page(page_state& state);
// Repetition with * and *=: creates str2 from str1.
void repetition_page(page_state& state);
// Joining with +: creates str3.
void concatenation_page(page_state& state);
// Appending with +=, then left, mid and right: creates str4.
void substrings_page(page_state& state);
// A run of characters from the character constructor: creates str5.
void multiplier_page(page_state& state);
// justify, without and with clipping: creates str6 and its three frames.
void justification_page(page_state& state);
// == with a text on either side of str1.
void equality_page(page_state& state);
// The free toupper against the member, which converts str1.
void case_page(page_state& state);
// The AWK functions: index over str1; split of str7 into array; gsub over
// str7 and sub over str1, their counts in i; substr of str3 and str4.
void index_page(page_state& state);
void split_page(page_state& state);
void gsub_page(page_state& state);
void sub_page(page_state& state);
void substr_page(page_state& state);

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_PAGES_HPP
