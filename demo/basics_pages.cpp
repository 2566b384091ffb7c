// SPDX-License-Identifier: MIT
// Pages 1, 2, 3 and 5: construction, repetition and joining.

#include <cstdio>

#include "next_page.hpp"
#include "pages.hpp"

namespace lexiweft_demo {

void construction_page(string& str1) {
  std::printf("First, create a string and assign it \"Hello World.\"\n\n");
  str1 = "Hello World.";
  std::printf("string str1 = \"Hello World.\";\n\n");
  std::printf("The string contents are returned by the () operator:\n\n");
  std::printf("str1() = %s\n\n", str1());
  std::printf("The length of str1 is given by the len() member function:\n\n");
  std::printf("str1.len() = %d\n\n", str1.len());
  std::printf("Placing a number in the () operator returns the substring\n");
  std::printf("  of the string starting at that number:\n\n");
  std::printf("str1(6) = %s\n\n", str1(6));
  std::printf("The nth character is returned by the [] operator:\n\n");
  std::printf("str1[6] = %c\n\n", str1[6]);
  next_page();
}

void repetition_page(const string& str1, string& str2) {
  std::printf("Let's create a new string that's equal to str1*2:\n\n");
  str2 = str1 * 2;
  std::printf("string str2 = str1*2;\n");
  std::printf("str2() = %s\n\n", str2());
  std::printf("Now multiply str2 by 2:\n\n");
  str2 *= 2;
  std::printf("str2 *= 2;\n");
  std::printf("str2() = %s\n\n", str2());
  next_page();
}

void concatenation_page(string& str3) {
  std::printf("Create a new string with the contents \"only\":\n\n");
  str3 = "only";
  std::printf("string str3 = \"only\";\n\n");
  std::printf("Now use the + operator to add to it:\n\n");
  str3 = "This is " + str3 + " a test";
  std::printf("str3 = \"This is \" + str3 + \" a test\";\n");
  std::printf("str3() = %s\n\n", str3());
  next_page();
}

void multiplier_page(string& str5) {
  std::printf("Create multiple characters by passing an optional multiplier to\n");
  std::printf("  the string constructor:\n\n");
  str5 = "/* " + string('-', 40) + " */";
  std::printf("string str5 = \"/* \" + string('-', 40) + \" */\";\n");
  std::printf("str5() = %s\n", str5());
  next_page();
}

}  // namespace lexiweft_demo
