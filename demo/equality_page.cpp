// SPDX-License-Identifier: MIT
// == with a text on either side of a string.

#include "pages.hpp"
#include "terminal.hpp"

namespace lexiweft_demo {

void equality_page(page_state& state) {
  terminal::print("The == operator will work for string == string, string == char*,\n");
  terminal::print("  or for char* == string:\n\n");
  // Each line follows its own comparison, so a fault in either form shows.
  if (state.str1 == "Hello World.") {
    terminal::print("str1 == \"Hello World.\"\n");
  } else {
    terminal::print("str1 != \"Hello World.\"\n");
  }
  if ("Hello World." == state.str1) {
    terminal::print("\"Hello World.\" == str1\n");
  } else {
    terminal::print("\"Hello World.\" != str1\n");
  }
}

}  // namespace lexiweft_demo
