// SPDX-License-Identifier: MIT
// Page 7: == with a text on either side of a string.

#include "next_page.hpp"
#include "pages.hpp"
#include "terminal.hpp"

namespace lexiweft_demo {

void equality_page(const string& str1) {
  terminal::print("The == operator will work for string == string, string == char*,\n");
  terminal::print("  or for char* == string:\n\n");
  // Each line follows its own comparison, so a fault in either form shows.
  if (str1 == "Hello World.") {
    terminal::print("str1 == \"Hello World.\"\n");
  } else {
    terminal::print("str1 != \"Hello World.\"\n");
  }
  if ("Hello World." == str1) {
    terminal::print("\"Hello World.\" == str1\n");
  } else {
    terminal::print("\"Hello World.\" != str1\n");
  }
  next_page();
}

}  // namespace lexiweft_demo
