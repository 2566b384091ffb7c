// SPDX-License-Identifier: MIT
#include "next_page.hpp"

#include "terminal.hpp"

namespace lexiweft_demo {

namespace {
constexpr int ctrl_c = 3;
}  // namespace

void next_page() {
  const int key = terminal::read_key();
  if (key == 0) {
    // The second code belongs to the same key press; it must not count as
    // the key for the next pause.
    static_cast<void>(terminal::read_key());
  }
  if (key == ctrl_c) {
    terminal::end_program();
  }
  terminal::clear_screen();
  terminal::print("\n");
}

}  // namespace lexiweft_demo
