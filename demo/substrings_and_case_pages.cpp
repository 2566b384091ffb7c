// SPDX-License-Identifier: MIT
// Pages 4 and 8: appending and substrings, then case conversion.

#include <cstdio>

#include "next_page.hpp"
#include "pages.hpp"

namespace lexiweft_demo {

void substrings_page(string& str4) {
  std::printf("Create a new string and use the += operator to append to it:\n\n");
  str4 = "Please ";
  str4 += "stand by...";
  std::printf("string str4 = \"Please \";\n");
  std::printf("str4 += \"stand by...\";\n");
  std::printf("str4() = %s\n\n", str4());
  std::printf("Use the left(), mid(), & right() functions to return substrings:\n\n");
  std::printf(" left(str4, 6)    = %s\n", left(str4, 6)());
  std::printf("  mid(str4, 7, 5) = %s\n", mid(str4, 7, 5)());
  std::printf("right(str4, 5)    = %s\n\n", right(str4, 5)());
  std::printf("We could also use the member functions to do the same:\n\n");
  std::printf("  str4.left(6)    = %s\n", str4.left(6)());
  std::printf("   str4.mid(7, 5) = %s\n", str4.mid(7, 5)());
  std::printf(" str4.right(5)    = %s\n\n", str4.right(5)());
  next_page();
}

void case_page(string& str1) {
  std::printf("The C-style function toupper() will return the upper case version\n");
  std::printf("  of a string without changing the string itself, whereas the\n");
  std::printf("  member function toupper() will convert the string internally:\n\n");
  std::printf("str1() = %s\n", str1());
  std::printf("toupper(str1) = %s\n", toupper(str1)());
  std::printf("str1() = %s\n", str1());
  str1.toupper();
  std::printf("str1.toupper();\n");
  std::printf("str1() = %s\n", str1());
  next_page();
}

}  // namespace lexiweft_demo
