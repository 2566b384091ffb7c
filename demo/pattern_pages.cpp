// SPDX-License-Identifier: MIT
// Pages 9 to 13: index, split, gsub, sub and substr.

#include "next_page.hpp"
#include "pages.hpp"
#include "terminal.hpp"

namespace lexiweft_demo {

void index_page(const string& str1, int& pos) {
  terminal::print("The following are AWK functions.\n\n");
  terminal::print("index() returns the location of a substring in a string:\n\n");
  // The search text is in capitals because case_page, which main() runs earlier, has converted
  // str1.
  pos = index(str1, "WOR");
  terminal::print("str1() = %s\n", str1());
  terminal::print("pos = index(str1, \"WOR\");\n");
  terminal::print("pos = %d\n", pos);
  next_page();
}

// The array that split creates is never released: it is the caller's, and
// the program keeps it to its end.
void split_page(string& str7, string*& array, int& num, int& i) {
  terminal::print("split() will split a string at a given substring delimiter:\n\n");
  // The raw literal holds three single backslashes, so splitting at them gives four pieces: d:,
  // prog, kestro and str.
  str7 = R"(d:\prog\kestro\str)";
  num = split(str7, array, "\\");
  terminal::print("string str7 = \"d:\\prog\\kestro\\str\";\n");
  terminal::print("num = split(str7, array, \"\\\");\n\n");
  terminal::print("In this example, str7 is split using the \\ character as the\n");
  terminal::print("  delimiter. The results are placed in array, which now contains:\n\n");
  // The counter is main()'s variable, not a local one. It equals num after the loop, until
  // gsub_page stores its own result there.
  for (i = 0; i < num; ++i) {
    terminal::print("array[%d] = %s\n", i, array[i]());
  }
  terminal::print("\n");
  next_page();
}

// Works on the str7 that split_page filled, so it has to run after that page. The text is printed
// before the call as well as after, because gsub changes str7 in place.
void gsub_page(string& str7, int& i) {
  terminal::print("gsub() performs a global substitution. In this example, we want to\n");
  terminal::print("  replace all \\'s with /'s:\n\n");
  terminal::print("str7() = %s\n", str7());
  i = gsub("\\", "/", str7);
  terminal::print("i = gsub(\"\\\", \"/\", str7);\n");
  terminal::print("str7() = %s\ni=%d\n", str7(), i);
  next_page();
}

// With HELLO WORLD. in str1, replacing the first LO gives HELP ME, WORLD. This changes main()'s
// string, so a page that needs the earlier text has to come before this one.
void sub_page(string& str1, int& i) {
  terminal::print("sub() performs a one-time substitution:\n\n");
  terminal::print("str1() = %s\n", str1());
  i = sub("LO", "P ME,", str1);
  terminal::print("i = sub(\"LO\", \"P ME,\", str1);\n");
  terminal::print("str1() = %s\ni = %d\n", str1(), i);
  next_page();
}

// Both results outlive the pause; they go, the second first, when the page
// returns.
void substr_page(const string& str3, const string& str4) {
  terminal::print("substr() returns a substring of the string starting at n. If a\n");
  terminal::print("  a third parameter is given, it represents the maximum number\n");
  terminal::print("  of characters to return\n\n");
  // Without a third argument the result runs to the end of str3, while the call below returns at
  // most 5 characters of str4.
  const string tail = substr(str3, 8);
  const string piece = substr(str4, 7, 5);
  terminal::print("str3() = %s\n", str3());
  terminal::print("substr(str3, 8) = %s\n\n", tail());
  terminal::print("str4() = %s\n", str4());
  terminal::print("substr(str4, 7, 5) = %s\n", piece());
  next_page();
}

}  // namespace lexiweft_demo
