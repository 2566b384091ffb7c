// SPDX-License-Identifier: MIT
// lexiweft-demo on a pseudo-terminal when it cannot go on: output that
// cannot be written, and command lines that are answered without starting
// the demonstration. Whatever happens, the terminal keeps the user's
// settings, and standard error, on the terminal, says what went wrong.

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "posix_only.hpp"
#include "program_run.hpp"
#include "terminal_checks.hpp"
#include "terminal_run.hpp"

namespace lexiweft_demo_test {
namespace {

TEST_F(DemoOnTerminal, FirstFailedWriteEndsTheRunWithTheTerminalPutBack) {
  struct output_case {
    const char* name;
    output_kind output;
    bool sigpipe_ignored;
    int ending_signal;  // 0: ends with status 1 and `message`
    const char* message;
  };
  const output_case cases[] = {
      {"/dev/full", output_kind::full_device, false, 0,
       "lexiweft-demo: write error: No space left on device\n"},
      {"closed", output_kind::closed, false, 0,
       "lexiweft-demo: write error: Bad file descriptor\n"},
      {"broken pipe, SIGPIPE ignored", output_kind::broken_pipe, true, 0,
       "lexiweft-demo: write error: Broken pipe\n"},
      {"broken pipe", output_kind::broken_pipe, false, SIGPIPE, ""},
  };
  for (const output_case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal_options options;
    options.output = c.output;
    options.sigpipe_ignored = c.sigpipe_ignored;
    terminal_run terminal(options);
    if (c.ending_signal == 0) {
      expect_exit_status(terminal, 1);
    } else {
      expect_ended_by_signal(terminal, c.ending_signal);
    }
    expect_settings_put_back(terminal);
    EXPECT_EQ(terminal.read_rest(), as_terminal_shows(c.message));
  }
}

// Run as a job in the background, a program that changed the terminal's
// settings would be stopped there by SIGTTOU and never end.
TEST_F(DemoOnTerminal, CommandLinesAreAnsweredWithoutTouchingTheTerminal) {
  struct option_case {
    const char* argument;
    int status;
    std::string shown;
  };
  const option_case cases[] = {
      {"--help", 0, std::string(usage)},
      {"-h", 0, std::string(usage)},
      {"--version", 0, version_line()},
      {"--bogus", 2, "lexiweft-demo: unrecognized option '--bogus'\n" + std::string(usage)},
  };
  for (const option_case& c : cases) {
    SCOPED_TRACE(c.argument);
    terminal_options options;
    options.kind = session_kind::background_job;
    options.command = demo_command({c.argument});
    terminal_run terminal(options);
    expect_exit_status(terminal, c.status);
    expect_settings_put_back(terminal);
    EXPECT_EQ(terminal.read_rest(), as_terminal_shows(c.shown));
  }
}

}  // namespace
}  // namespace lexiweft_demo_test
