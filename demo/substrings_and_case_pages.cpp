// SPDX-License-Identifier: MIT
// Appending and substrings, and case conversion.

#include "pages.hpp"
#include "terminal.hpp"

namespace lexiweft_demo {

// str4 must keep its text after this page, since substr_page reads it again.
void substrings_page(page_state& state) {
  terminal::print("Create a new string and use the += operator to append to it:\n\n");
  state.str4 = "Please ";
  // The first part ends in a blank and is seven characters long, so, counted from 0, the appended
  // text starts at offset 7, the number given to mid below.
  state.str4 += "stand by...";
  terminal::print("string str4 = \"Please \";\n");
  terminal::print("str4 += \"stand by...\";\n");
  terminal::print("str4() = %s\n\n", state.str4());
  terminal::print("Use the left(), mid(), & right() functions to return substrings:\n\n");
  terminal::print(" left(str4, 6)    = %s\n", left(state.str4, 6)());
  terminal::print("  mid(str4, 7, 5) = %s\n", mid(state.str4, 7, 5)());
  terminal::print("right(str4, 5)    = %s\n\n", right(state.str4, 5)());
  terminal::print("We could also use the member functions to do the same:\n\n");
  terminal::print("  str4.left(6)    = %s\n", state.str4.left(6)());
  terminal::print("   str4.mid(7, 5) = %s\n", state.str4.mid(7, 5)());
  terminal::print(" str4.right(5)    = %s\n\n", state.str4.right(5)());
}

void case_page(page_state& state) {
  terminal::print("The C-style function toupper() will return the upper case version\n");
  terminal::print("  of a string without changing the string itself, whereas the\n");
  terminal::print("  member function toupper() will convert the string internally:\n\n");
  terminal::print("str1() = %s\n", state.str1());
  // The string argument selects the library's toupper over the C function for a single character.
  // The result is a temporary, and printing str1 again next shows that it kept its case.
  terminal::print("toupper(str1) = %s\n", toupper(state.str1)());
  terminal::print("str1() = %s\n", state.str1());
  // This change outlasts the page: index_page and sub_page work on the same str1.
  state.str1.toupper();
  terminal::print("str1.toupper();\n");
  terminal::print("str1() = %s\n", state.str1());
}

}  // namespace lexiweft_demo
