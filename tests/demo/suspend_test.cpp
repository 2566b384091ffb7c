// SPDX-License-Identifier: MIT
// lexiweft-demo stopped and continued on a pseudo-terminal: by the
// terminal's suspend key, by SIGTSTP, and in the background. A stopped or
// background job leaves the user's settings on the terminal; once it is the
// foreground job again it takes raw mode back and draws its page anew.

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "posix_only.hpp"
#include "program_run.hpp"
#include "terminal_checks.hpp"
#include "terminal_run.hpp"

namespace lexiweft_demo_test {
namespace {

using namespace std::chrono_literals;

constexpr cc_t ctrl_y = 0x19;
constexpr cc_t ctrl_z = 0x1a;

// Shows the title page and page 1 and leaves the program at the pause
// after page 1.
void show_two_pages(terminal_run& terminal) {
  expect_screen(terminal, 0);
  terminal.type("a");
  expect_screen(terminal, 1);
}

void expect_nothing_more_shown(terminal_run& terminal) {
  EXPECT_EQ(terminal.read_shown(1, 100ms), "");
}

TEST_F(DemoSuspended, SuspendKeyStopsTheJobAndItsPageIsDrawnAgainOnContinue) {
  struct suspend_case {
    const char* name;
    std::optional<cc_t> suspend_key;
    std::string_view typed;
  };
  const suspend_case cases[] = {
      {"Ctrl-Z, as terminals come", std::nullopt, "\x1a"},
      {"Ctrl-Y, the user's choice", ctrl_y, "\x19"},
  };
  for (const suspend_case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal_options options;
    options.kind = session_kind::foreground_job;
    options.suspend_key = c.suspend_key;
    terminal_run terminal(options);
    show_two_pages(terminal);

    terminal.type(c.typed);
    EXPECT_TRUE(eventually([&] { return stopped(terminal); })) << "the program did not stop";
    expect_settings_put_back(terminal);
    expect_nothing_more_shown(terminal);

    expect_continued_after_first_key(terminal);
  }
}

TEST_F(DemoSuspended, WithNoShellToContinueItTheSuspendKeyOnlyDrawsThePageAgain) {
  // The program leads its own session: the kernel discards the stop, as
  // there is nobody to send SIGCONT.
  terminal_run terminal;
  show_two_pages(terminal);
  terminal.type("\x1a");
  expect_screen(terminal, 1);
  expect_raw(terminal.settings());
  terminal.type("b");
  expect_screen(terminal, 2);
  terminal.type("\x03");
  expect_exit_status(terminal, 0);
}

TEST_F(DemoSuspended, OutputToAFileIsNotDrawnAgain) {
  // What the file gets must stay the run's bytes, however often the
  // program was suspended on the way.
  const std::string file = temporary_path("lexiweft-demo-suspended-output");
  terminal_options options;
  options.output = output_kind::file;
  options.output_file = file;
  terminal_run terminal(options);
  ASSERT_TRUE(eventually([&] { return (terminal.settings().c_lflag & ICANON) == 0; }))
      << "no raw mode";
  terminal.type(
      "a\x1a"
      "b\x1a"
      "\x03");
  expect_exit_status(terminal, 0);
  std::ifstream written(file, std::ios::binary);
  const std::string output((std::istreambuf_iterator<char>(written)),
                           std::istreambuf_iterator<char>());
  EXPECT_EQ(output, output_after(2));
  static_cast<void>(std::remove(file.c_str()));
}

TEST_F(DemoSuspended, KeysOtherThanTheSuspendKeyDoWhatTheyAlwaysDo) {
  struct key_case {
    const char* name;
    std::optional<cc_t> suspend_key;
    std::string_view typed;
    bool ends;  // Ctrl-C ends the run, any other key moves on
  };
  const key_case cases[] = {
      {"Ctrl-Z once suspend is on Ctrl-Y", ctrl_y, "\x1a", false},
      {"Ctrl-Z with suspending turned off", _POSIX_VDISABLE, "\x1a", false},
      {"Alt+z with suspend on z: z is a second code", 'z', "\x1bz", false},
      {"Ctrl-C with suspend on Ctrl-C", 3, "\x03", true},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal_options options;
    options.kind = session_kind::foreground_job;
    options.suspend_key = c.suspend_key;
    terminal_run terminal(options);
    show_two_pages(terminal);
    terminal.type(c.typed);
    if (!c.ends) {
      expect_screen(terminal, 2);
      terminal.type("\x03");
    }
    expect_exit_status(terminal, 0);
    expect_settings_put_back(terminal);
    EXPECT_EQ(terminal.read_rest(), "");
  }
}

TEST_F(DemoSuspended, SigtermEndsAStoppedJobOnceItIsContinued) {
  terminal_options options;
  options.kind = session_kind::foreground_job;
  options.suspend_key = ctrl_z;
  terminal_run terminal(options);
  show_two_pages(terminal);
  terminal.type("\x1a");
  ASSERT_TRUE(eventually([&] { return stopped(terminal); })) << "the program did not stop";
  ::kill(terminal.program(), SIGTERM);
  ::kill(terminal.program(), SIGCONT);
  expect_ended_by_signal(terminal, SIGTERM);
  expect_settings_put_back(terminal);
  EXPECT_EQ(terminal.read_rest(), "") << "nothing is drawn on the way out";
}

TEST_F(DemoSuspended, InTheBackgroundItWaitsWithoutChangingOrShowingAnything) {
  terminal_options options;
  options.kind = session_kind::background_job;
  terminal_run terminal(options);
  ASSERT_TRUE(eventually([&] { return stopped(terminal); }))
      << "a background job must wait for the foreground";
  expect_settings_put_back(terminal);
  expect_nothing_more_shown(terminal);

  // Continued, but still in the background: it waits again.
  ::kill(terminal.program(), SIGCONT);
  EXPECT_TRUE(eventually([&] { return stopped(terminal); }));
  expect_settings_put_back(terminal);
  expect_nothing_more_shown(terminal);

  // SIGTERM, then SIGCONT, as the shell's kill does for a stopped job.
  ::kill(terminal.program(), SIGTERM);
  ::kill(terminal.program(), SIGCONT);
  expect_ended_by_signal(terminal, SIGTERM);
  expect_settings_put_back(terminal);
  EXPECT_EQ(terminal.read_rest(), "");
}

}  // namespace
}  // namespace lexiweft_demo_test
