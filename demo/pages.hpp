// SPDX-License-Identifier: MIT
// The pages of the demonstration, in the order they are shown. Each page
// prints its screen and ends with the pause between pages. The strings and
// numbers the pages share belong to main(); a page gives a value to those
// that it creates, under the names its source lines print.

#ifndef LEXIWEFT_DEMO_PAGES_HPP
#define LEXIWEFT_DEMO_PAGES_HPP

#include <lexiweft/string.hpp>

namespace lexiweft_demo {

using lexiweft::string;

// Page 0: the five title strings, centred in 78 columns.
void title_page(const string& line1, const string& line2, const string& line3, const string& line4,
                const string& line5);
// Page 1: construction and the accessors.
void construction_page(string& str1);
// Page 2: repetition with * and *=.
void repetition_page(const string& str1, string& str2);
// Page 3: joining with +.
void concatenation_page(string& str3);
// Page 4: appending with +=, then left, mid and right.
void substrings_page(string& str4);
// Page 5: a run of characters from the character constructor.
void multiplier_page(string& str5);
// Page 6: justify, without and with clipping.
void justification_page(string& str6, string& str6a, string& str6b, string& str6c);
// Page 7: == with a text on either side.
void equality_page(const string& str1);
// Page 8: the free toupper against the member, which converts str1.
void case_page(string& str1);
// Pages 9 to 13: the AWK functions.
void index_page(const string& str1, int& pos);
void split_page(string& str7, string*& array, int& num, int& i);
void gsub_page(string& str7, int& i);
void sub_page(string& str1, int& i);
void substr_page(const string& str3, const string& str4);

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_PAGES_HPP
