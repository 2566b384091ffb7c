// SPDX-License-Identifier: MIT
// Page 7: == with a text on either side of a string.

#include <cstdio>

#include "next_page.hpp"
#include "pages.hpp"

namespace lexiweft_demo {

void equality_page(const string& str1) {
  std::printf("The == operator will work for string == string, string == char*,\n");
  std::printf("  or for char* == string:\n\n");
  // Each line follows its own comparison, so a fault in either form shows.
  if (str1 == "Hello World.") {
    std::printf("str1 == \"Hello World.\"\n");
  } else {
    std::printf("str1 != \"Hello World.\"\n");
  }
  if ("Hello World." == str1) {
    std::printf("\"Hello World.\" == str1\n");
  } else {
    std::printf("\"Hello World.\" != str1\n");
  }
  next_page();
}

}  // namespace lexiweft_demo
