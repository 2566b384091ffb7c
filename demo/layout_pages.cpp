// SPDX-License-Identifier: MIT
// The centred title page, and justification.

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

// Relies on main() having just cleared the screen: no next_page() comes before this page, so its
// blank lines start at the very top. Each justify result is a temporary that lives to the end of
// its statement, long enough for print to format the text that () hands to %s; that pointer must
// not be kept any longer.
void title_page(page_state& state) {
  terminal::print("\n\n\n\n\n\n\n\n");
  // title1 has 20 characters, so centring it in 78 columns leaves 58 blanks, 29 on each side.
  terminal::print("%s\n", justify(state.title1, CENTER_JUSTIFY, title_width, CLIP)());
  terminal::print("%s\n\n", justify(state.title2, CENTER_JUSTIFY, title_width, CLIP)());
  terminal::print("%s\n\n", justify(state.title3, CENTER_JUSTIFY, title_width, CLIP)());
  terminal::print("%s\n", justify(state.title4, CENTER_JUSTIFY, title_width, CLIP)());
  terminal::print("%s\n", justify(state.title5, CENTER_JUSTIFY, title_width, CLIP)());
}

// The frame byte 0xB3 is a vertical line in code page 437; it shows where
// the added blanks end.
void justification_page(page_state& state) {
  terminal::print("The justify function will expand a string to a total width of n\n");
  terminal::print("  by adding blanks and justify the non-blank portion:\n\n");
  // Twelve characters: width 20 leaves eight blanks to place, while width 8 further down is four
  // too narrow, which is where CLIP matters.
  state.str6 = "Hello World.";
  state.str6a = "\xB3" + state.str6.justify(LEFT_JUSTIFY, 20) + "\xB3";
  state.str6b = "\xB3" + state.str6.justify(CENTER_JUSTIFY, 20) + "\xB3";
  state.str6c = "\xB3" + state.str6.justify(RIGHT_JUSTIFY, 20) + "\xB3";
  terminal::print("string str6 = str1;\n");
  // The escaped quote also ends the \xB3 escape, which would otherwise take in any hex digits
  // right after it.
  terminal::print("str6a = \"\xB3\" + str6.justify(LEFT_JUSTIFY, 20)   + \"\xB3\";\n");
  terminal::print("str6b = \"\xB3\" + str6.justify(CENTER_JUSTIFY, 20) + \"\xB3\";\n");
  terminal::print("str6c = \"\xB3\" + str6.justify(RIGHT_JUSTIFY, 20)  + \"\xB3\";\n");
  terminal::print("str6a() = %s\n", state.str6a());
  terminal::print("str6b() = %s\n", state.str6b());
  terminal::print("str6c() = %s\n", state.str6c());
  terminal::print("\nHere's what happens when clipping is used:\n\n");
  // The three frames can be overwritten here because print has already formatted their earlier
  // values into the page's text.
  state.str6a = "\xB3" + state.str6.justify(LEFT_JUSTIFY, 8, CLIP) + "\xB3";
  state.str6b = "\xB3" + state.str6.justify(CENTER_JUSTIFY, 8, CLIP) + "\xB3";
  state.str6c = "\xB3" + state.str6.justify(RIGHT_JUSTIFY, 8, CLIP) + "\xB3";
  terminal::print("str6a = \"\xB3\" + str6.justify(LEFT_JUSTIFY, 8, CLIP)   + \"\xB3\";\n");
  terminal::print("str6b = \"\xB3\" + str6.justify(CENTER_JUSTIFY, 8, CLIP) + \"\xB3\";\n");
  terminal::print("str6c = \"\xB3\" + str6.justify(RIGHT_JUSTIFY, 8, CLIP)  + \"\xB3\";\n");
  terminal::print("str6a() = %s\n", state.str6a());
  terminal::print("str6b() = %s\n", state.str6b());
  terminal::print("str6c() = %s\n", state.str6c());
}

}  // namespace lexiweft_demo
