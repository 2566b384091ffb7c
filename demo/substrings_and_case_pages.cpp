// SPDX-License-Identifier: MIT
// Pages 4 and 8: appending and substrings, then case conversion.

#include "next_page.hpp"
#include "pages.hpp"
#include "terminal.hpp"

namespace lexiweft_demo {

// Replaces whatever `str4` held; as it is a reference, the caller's string keeps the new text
// after the page.
void substrings_page(string& str4) {
  terminal::print("Create a new string and use the += operator to append to it:\n\n");
  str4 = "Please ";
  // Gives "Please stand by...", 18 characters; counted from 0, the 's' of "stand" is at 7, the
  // position passed to mid() below.
  str4 += "stand by...";
  terminal::print("string str4 = \"Please \";\n");
  terminal::print("str4 += \"stand by...\";\n");
  terminal::print("str4() = %s\n\n", str4());
  terminal::print("Use the left(), mid(), & right() functions to return substrings:\n\n");
  // The second pair of parentheses gets the text for %s; a temporary result lives until the whole
  // print() call is over.
  terminal::print(" left(str4, 6)    = %s\n", left(str4, 6)());
  terminal::print("  mid(str4, 7, 5) = %s\n", mid(str4, 7, 5)());
  terminal::print("right(str4, 5)    = %s\n\n", right(str4, 5)());
  terminal::print("We could also use the member functions to do the same:\n\n");
  terminal::print("  str4.left(6)    = %s\n", str4.left(6)());
  terminal::print("   str4.mid(7, 5) = %s\n", str4.mid(7, 5)());
  terminal::print(" str4.right(5)    = %s\n\n", str4.right(5)());
  next_page();
}

// Leaves the caller's `str1` in upper case, so a later use sees the converted text.
void case_page(string& str1) {
  terminal::print("The C-style function toupper() will return the upper case version\n");
  terminal::print("  of a string without changing the string itself, whereas the\n");
  terminal::print("  member function toupper() will convert the string internally:\n\n");
  terminal::print("str1() = %s\n", str1());
  terminal::print("toupper(str1) = %s\n", toupper(str1)());
  // Printed again before the member call, to show that the free function left `str1` alone.
  terminal::print("str1() = %s\n", str1());
  str1.toupper();
  terminal::print("str1.toupper();\n");
  terminal::print("str1() = %s\n", str1());
  next_page();
}

}  // namespace lexiweft_demo
