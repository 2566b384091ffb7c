// SPDX-License-Identifier: MIT
// Pages 0 and 6: the centred title page and justification.

#include "next_page.hpp"
#include "pages.hpp"
#include "terminal.hpp"

namespace lexiweft_demo {

using lexiweft::CENTER_JUSTIFY;
using lexiweft::CLIP;
using lexiweft::LEFT_JUSTIFY;
using lexiweft::RIGHT_JUSTIFY;

namespace {
// Each title line fills 78 columns, so none wraps on an 80-column console.
constexpr int title_width = 78;
}  // namespace

void title_page(const string& line1, const string& line2, const string& line3, const string& line4,
                const string& line5) {
  // Eight newlines here and seven after the titles leave the cursor on row 16 of a cleared screen,
  // so a 24-row terminal does not scroll.
  terminal::print("\n\n\n\n\n\n\n\n");
  // The string that justify returns is a temporary. It lives until the whole print call has
  // finished, so the text handed to %s stays valid while it is formatted.
  terminal::print("%s\n", justify(line1, CENTER_JUSTIFY, title_width, CLIP)());
  terminal::print("%s\n\n", justify(line2, CENTER_JUSTIFY, title_width, CLIP)());
  terminal::print("%s\n\n", justify(line3, CENTER_JUSTIFY, title_width, CLIP)());
  terminal::print("%s\n", justify(line4, CENTER_JUSTIFY, title_width, CLIP)());
  terminal::print("%s\n", justify(line5, CENTER_JUSTIFY, title_width, CLIP)());
  next_page();
}

// The frame byte 0xB3 is a vertical line in code page 437; it shows where
// the added blanks end.
void justification_page(string& str6, string& str6a, string& str6b, string& str6c) {
  terminal::print("The justify function will expand a string to a total width of n\n");
  terminal::print("  by adding blanks and justify the non-blank portion:\n\n");
  str6 = "Hello World.";
  // The 12 characters of str6 are padded with 8 blanks to reach 20, and the two frame bytes make
  // each result 22 wide.
  str6a = "\xB3" + str6.justify(LEFT_JUSTIFY, 20) + "\xB3";
  str6b = "\xB3" + str6.justify(CENTER_JUSTIFY, 20) + "\xB3";
  str6c = "\xB3" + str6.justify(RIGHT_JUSTIFY, 20) + "\xB3";
  terminal::print("string str6 = str1;\n");
  // A hex escape takes in every hex digit that follows it. Here the escaped quote ends it, but a
  // digit or a letter from a to f right after B3 would become part of the number.
  terminal::print("str6a = \"\xB3\" + str6.justify(LEFT_JUSTIFY, 20)   + \"\xB3\";\n");
  terminal::print("str6b = \"\xB3\" + str6.justify(CENTER_JUSTIFY, 20) + \"\xB3\";\n");
  terminal::print("str6c = \"\xB3\" + str6.justify(RIGHT_JUSTIFY, 20)  + \"\xB3\";\n");
  terminal::print("str6a() = %s\n", str6a());
  terminal::print("str6b() = %s\n", str6b());
  terminal::print("str6c() = %s\n", str6c());
  terminal::print("\nHere's what happens when clipping is used:\n\n");
  // A width of 8 is less than the 12 characters of str6, so this time CLIP matters. The same three
  // strings are reused, which is why the unclipped results have to be printed before this point.
  str6a = "\xB3" + str6.justify(LEFT_JUSTIFY, 8, CLIP) + "\xB3";
  str6b = "\xB3" + str6.justify(CENTER_JUSTIFY, 8, CLIP) + "\xB3";
  str6c = "\xB3" + str6.justify(RIGHT_JUSTIFY, 8, CLIP) + "\xB3";
  terminal::print("str6a = \"\xB3\" + str6.justify(LEFT_JUSTIFY, 8, CLIP)   + \"\xB3\";\n");
  terminal::print("str6b = \"\xB3\" + str6.justify(CENTER_JUSTIFY, 8, CLIP) + \"\xB3\";\n");
  terminal::print("str6c = \"\xB3\" + str6.justify(RIGHT_JUSTIFY, 8, CLIP)  + \"\xB3\";\n");
  terminal::print("str6a() = %s\n", str6a());
  terminal::print("str6b() = %s\n", str6b());
  terminal::print("str6c() = %s\n", str6c());
  next_page();
}

}  // namespace lexiweft_demo
