// SPDX-License-Identifier: MIT
// Pages 9 to 13: index, split, gsub, sub and substr.

#include <cstdio>

#include "next_page.hpp"
#include "pages.hpp"

namespace lexiweft_demo {

void index_page(const string& str1, int& pos) {
  std::printf("The following are AWK functions.\n\n");
  std::printf("index() returns the location of a substring in a string:\n\n");
  pos = index(str1, "WOR");
  std::printf("str1() = %s\n", str1());
  std::printf("pos = index(str1, \"WOR\");\n");
  std::printf("pos = %d\n", pos);
  next_page();
}

// The array that split creates is never released: it is the caller's, and
// the program keeps it to its end.
void split_page(string& str7, string*& array, int& num, int& i) {
  std::printf("split() will split a string at a given substring delimiter:\n\n");
  str7 = R"(d:\prog\kestro\str)";
  num = split(str7, array, "\\");
  std::printf("string str7 = \"d:\\prog\\kestro\\str\";\n");
  std::printf("num = split(str7, array, \"\\\");\n\n");
  std::printf("In this example, str7 is split using the \\ character as the\n");
  std::printf("  delimiter. The results are placed in array, which now contains:\n\n");
  for (i = 0; i < num; ++i) {
    std::printf("array[%d] = %s\n", i, array[i]());
  }
  std::printf("\n");
  next_page();
}

void gsub_page(string& str7, int& i) {
  std::printf("gsub() performs a global substitution. In this example, we want to\n");
  std::printf("  replace all \\'s with /'s:\n\n");
  std::printf("str7() = %s\n", str7());
  i = gsub("\\", "/", str7);
  std::printf("i = gsub(\"\\\", \"/\", str7);\n");
  std::printf("str7() = %s\ni=%d\n", str7(), i);
  next_page();
}

void sub_page(string& str1, int& i) {
  std::printf("sub() performs a one-time substitution:\n\n");
  std::printf("str1() = %s\n", str1());
  i = sub("LO", "P ME,", str1);
  std::printf("i = sub(\"LO\", \"P ME,\", str1);\n");
  std::printf("str1() = %s\ni = %d\n", str1(), i);
  next_page();
}

// Both results outlive the pause; they go, the second first, when the page
// returns.
void substr_page(const string& str3, const string& str4) {
  std::printf("substr() returns a substring of the string starting at n. If a\n");
  std::printf("  a third parameter is given, it represents the maximum number\n");
  std::printf("  of characters to return\n\n");
  const string tail = substr(str3, 8);
  const string piece = substr(str4, 7, 5);
  std::printf("str3() = %s\n", str3());
  std::printf("substr(str3, 8) = %s\n\n", tail());
  std::printf("str4() = %s\n", str4());
  std::printf("substr(str4, 7, 5) = %s\n", piece());
  next_page();
}

}  // namespace lexiweft_demo
