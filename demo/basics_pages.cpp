// SPDX-License-Identifier: MIT
// Construction, repetition and joining, and the character multiplier.

#include "pages.hpp"
#include "terminal.hpp"

namespace lexiweft_demo {

// Prints tutorial pages that pair the source text of a string operation with its live result.
// Values pass between pages through the caller's state: the first page sets str1, and the
// repetition page builds str2 from it, so that order matters. The other two pages set what they
// print themselves. The quoted code is separate from the statements that run, so both must be
// changed together.
void construction_page(page_state& state) {
  terminal::print("First, create a string and assign it \"Hello World.\"\n\n");
  state.str1 = "Hello World.";
  terminal::print("string str1 = \"Hello World.\";\n\n");
  terminal::print("The string contents are returned by the () operator:\n\n");
  terminal::print("str1() = %s\n\n", state.str1());
  terminal::print("The length of str1 is given by the len() member function:\n\n");
  terminal::print("str1.len() = %d\n\n", state.str1.len());
  terminal::print("Placing a number in the () operator returns the substring\n");
  terminal::print("  of the string starting at that number:\n\n");
  // Positions count from 0, so 6 skips "Hello " and prints "World."
  terminal::print("str1(6) = %s\n\n", state.str1(6));
  terminal::print("The nth character is returned by the [] operator:\n\n");
  terminal::print("str1[6] = %c\n\n", state.str1[6]);
}

void repetition_page(page_state& state) {
  terminal::print("Let's create a new string that's equal to str1*2:\n\n");
  state.str2 = state.str1 * 2;
  terminal::print("string str2 = str1*2;\n");
  terminal::print("str2() = %s\n\n", state.str2());
  terminal::print("Now multiply str2 by 2:\n\n");
  // Doubles the doubled text: 12 characters became 24, and now 48.
  state.str2 *= 2;
  terminal::print("str2 *= 2;\n");
  terminal::print("str2() = %s\n\n", state.str2());
}

void concatenation_page(page_state& state) {
  terminal::print("Create a new string with the contents \"only\":\n\n");
  state.str3 = "only";
  terminal::print("string str3 = \"only\";\n\n");
  terminal::print("Now use the + operator to add to it:\n\n");
  // The right side is built from the old "only" before the assignment replaces it.
  state.str3 = "This is " + state.str3 + " a test";
  terminal::print("str3 = \"This is \" + str3 + \" a test\";\n");
  terminal::print("str3() = %s\n\n", state.str3());
}

void multiplier_page(page_state& state) {
  terminal::print("Create multiple characters by passing an optional multiplier to\n");
  terminal::print("  the string constructor:\n\n");
  // The string in the middle gives each + a string operand, as two literals cannot be added; the
  // result has 3 + 40 + 3 = 46 characters.
  state.str5 = "/* " + string('-', 40) + " */";
  terminal::print("string str5 = \"/* \" + string('-', 40) + \" */\";\n");
  terminal::print("str5() = %s\n", state.str5());
}

}  // namespace lexiweft_demo
