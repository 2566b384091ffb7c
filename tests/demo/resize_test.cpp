// SPDX-License-Identifier: MIT
// lexiweft-demo on a pseudo-terminal whose window changes its size: the
// terminal may have wrapped or cut the page to fit, so the program draws
// the current page again whole, in the form the terminal takes; output
// to a file is left as it is.

#include <termios.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "posix_only.hpp"
#include "program_run.hpp"
#include "terminal_checks.hpp"
#include "terminal_run.hpp"

namespace lexiweft_demo_test {
namespace {

constexpr int justification_page =
    lexiweft_demo::page_index(lexiweft_demo::page::justification_page);

using namespace std::chrono_literals;

TEST_F(DemoResized, EachResizeDrawsTheCurrentPageAgainWhole) {
  struct resize_case {
    const char* name;
    session_kind kind;
    std::vector<std::string> environment;
    int keys;  // the page on the screen when the window changes
    std::string (*frames)(std::string_view page);
  };
  const resize_case cases[] = {
      {"the title page", session_kind::controlling, {}, 0, in_ascii},
      {"the justification page in the C locale",
       session_kind::controlling,
       {},
       justification_page,
       in_ascii},
      {"the justification page in UTF-8",
       session_kind::controlling,
       {"LANG=C.UTF-8"},
       justification_page,
       in_utf8},
      {"a page of a foreground job", session_kind::foreground_job, {}, 1, in_ascii},
  };
  for (const resize_case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal_options options;
    options.kind = c.kind;
    options.environment = c.environment;
    terminal_run terminal(options);
    for (int k = 0; k < c.keys; ++k) {
      expect_shown(terminal, c.frames(screen(k)));
      terminal.type("k");
    }
    expect_shown(terminal, c.frames(screen(c.keys)));
    {
      SCOPED_TRACE("wider and taller");
      terminal.resize(30, 100);
      expect_shown(terminal, c.frames(screen(c.keys)));
    }
    {
      SCOPED_TRACE("back to 80 by 24");
      terminal.resize(24, 80);
      expect_shown(terminal, c.frames(screen(c.keys)));
    }
    expect_raw(terminal.settings());
    terminal.type("k");
    expect_shown(terminal, c.frames(screen(c.keys + 1)));
    terminal.type("\x03");
    expect_exit_status(terminal, 0);
    expect_settings_put_back(terminal);
    EXPECT_EQ(terminal.read_rest(), "");
  }
}

std::string contents_of(const std::string& file) {
  std::ifstream written(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
}

TEST_F(DemoResized, OutputToAFileIsNotDrawnAgain) {
  // What the file gets must stay the run's bytes, however often the window
  // changed on the way.
  const std::string file = temporary_path("lexiweft-demo-resized-output");
  terminal_options options;
  options.output = output_kind::file;
  options.output_file = file;
  terminal_run terminal(options);
  ASSERT_TRUE(eventually([&] { return (terminal.settings().c_lflag & ICANON) == 0; }))
      << "no raw mode";
  terminal.type("a");
  ASSERT_TRUE(eventually([&] { return contents_of(file) == output_after(1); }));
  terminal.resize(30, 100);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(contents_of(file), output_after(1)) << "a resize wrote to the file";
  terminal.type("b");
  terminal.resize(24, 80);
  terminal.type("\x03");
  expect_exit_status(terminal, 0);
  EXPECT_EQ(contents_of(file), output_after(2));
  static_cast<void>(std::remove(file.c_str()));
}

}  // namespace
}  // namespace lexiweft_demo_test
