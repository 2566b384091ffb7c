// SPDX-License-Identifier: MIT
// The pages of the AWK functions: index, split, gsub, sub and substr.

#include "pages.hpp"
#include "terminal.hpp"

namespace lexiweft_demo {

// Searches str1 as the earlier pages left it: case_page converts it in place, so the order of the
// two pages can change the position found.
void index_page(page_state& state) {
  terminal::print("The following are AWK functions.\n\n");
  terminal::print("index() returns the location of a substring in a string:\n\n");
  state.pos = index(state.str1, "WOR");
  terminal::print("str1() = %s\n", state.str1());
  terminal::print("pos = index(str1, \"WOR\");\n");
  terminal::print("pos = %d\n", state.pos);
}

// The array that split creates is never released: it is the caller's, and
// the program keeps it to its end.
void split_page(page_state& state) {
  terminal::print("split() will split a string at a given substring delimiter:\n\n");
  // The raw literal keeps its three backslashes as written, so the text has four parts: d:, prog,
  // kestro and str.
  state.str7 = R"(d:\prog\kestro\str)";
  // array goes in as a null pointer and comes out pointing at the parts; num bounds the loop that
  // reads them.
  state.num = split(state.str7, state.array, "\\");
  terminal::print("string str7 = \"d:\\prog\\kestro\\str\";\n");
  terminal::print("num = split(str7, array, \"\\\");\n\n");
  terminal::print("In this example, str7 is split using the \\ character as the\n");
  terminal::print("  delimiter. The results are placed in array, which now contains:\n\n");
  for (state.i = 0; state.i < state.num; ++state.i) {
    terminal::print("array[%d] = %s\n", state.i, state.array[state.i]());
  }
  terminal::print("\n");
}

// Needs split_page first, which gives str7 its text. The change is made in place, so the old text
// is printed before the call; three replacements give d:/prog/kestro/str.
void gsub_page(page_state& state) {
  terminal::print("gsub() performs a global substitution. In this example, we want to\n");
  terminal::print("  replace all \\'s with /'s:\n\n");
  terminal::print("str7() = %s\n", state.str7());
  state.i = gsub("\\", "/", state.str7);
  terminal::print("i = gsub(\"\\\", \"/\", str7);\n");
  terminal::print("str7() = %s\ni=%d\n", state.str7(), state.i);
}

void sub_page(page_state& state) {
  terminal::print("sub() performs a one-time substitution:\n\n");
  terminal::print("str1() = %s\n", state.str1());
  // Changes str1 itself, at one match: HELLO would become HELP ME, with three characters more.
  // Keep the call out of the print below, as the order in which a call's arguments are evaluated
  // is not fixed.
  state.i = sub("LO", "P ME,", state.str1);
  terminal::print("i = sub(\"LO\", \"P ME,\", str1);\n");
  terminal::print("str1() = %s\ni = %d\n", state.str1(), state.i);
}

void substr_page(page_state& state) {
  terminal::print("substr() returns a substring of the string starting at n. If a\n");
  terminal::print("  a third parameter is given, it represents the maximum number\n");
  terminal::print("  of characters to return\n\n");
  state.tail = substr(state.str3, 8);
  // At least 11 characters of str4 remain from position 7, so here the maximum of 5 sets the
  // length.
  state.piece = substr(state.str4, 7, 5);
  terminal::print("str3() = %s\n", state.str3());
  terminal::print("substr(str3, 8) = %s\n\n", state.tail());
  terminal::print("str4() = %s\n", state.str4());
  terminal::print("substr(str4, 7, 5) = %s\n", state.piece());
}

}  // namespace lexiweft_demo
