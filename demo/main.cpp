// SPDX-License-Identifier: MIT
// lexiweft-demo: shows lexiweft::string at work, one page at a time.

#include <optional>

#include "command_line.hpp"
#include "next_page.hpp"
#include "pages.hpp"
#include "terminal.hpp"

namespace {

using lexiweft_demo::page_state;

using show_page = void (*)(page_state&);

// The pages in the order they are shown, one for each row of
// page_table.def.
constexpr show_page pages[] = {
#define LEXIWEFT_DEMO_PAGE(name) lexiweft_demo::name,
#include "page_table.def"
#undef LEXIWEFT_DEMO_PAGE
};

}  // namespace

int main(int argc, char* argv[]) {
  using namespace lexiweft_demo;

  terminal::prepare_standard_streams();
  if (const std::optional<int> status = answer_command_line(argc, argv)) {
    return *status;
  }

  const terminal::session console;
  terminal::clear_screen();

  // What the pages share lives here for the whole run, made once the screen
  // is clear, and destroyed after the last pause.
  page_state state;
  for (const show_page show : pages) {
    show(state);
    next_page();
  }
  return 0;
}
