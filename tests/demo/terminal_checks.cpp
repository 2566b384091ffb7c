// SPDX-License-Identifier: MIT
#include "terminal_checks.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <thread>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "program_run.hpp"

namespace lexiweft_demo_test {

using namespace std::chrono_literals;

// Compares what a terminal_run shows, how its program ends and what its terminal settings are with
// what a test expects, and reports differences through gtest. Checks on shown bytes consume them,
// so a test calls them in the order in which the program draws. The two checks on the program's
// end reap the child through wait_for_end, so a run can pass through just one of them.
void expect_shown(terminal_run& terminal, const std::string& expected) {
  const std::string delivered = as_terminal_shows(expected);
  EXPECT_EQ(terminal.read_shown(delivered.size()), delivered);
}

void expect_screen(terminal_run& terminal, int keys) {
  SCOPED_TRACE("screen after " + std::to_string(keys) + " keys");
  expect_shown(terminal, in_ascii(screen(keys)));
}

void expect_exit_status(terminal_run& terminal, int status) {
  const std::optional<int> ended = terminal.wait_for_end();
  ASSERT_TRUE(ended.has_value()) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == status) << describe_status(*ended);
}

void expect_ended_by_signal(terminal_run& terminal, int signal_number) {
  const std::optional<int> ended = terminal.wait_for_end();
  ASSERT_TRUE(ended.has_value()) << "the program did not end";
  const bool killed = WIFSIGNALED(*ended) && WTERMSIG(*ended) == signal_number;
  // lead_job turns a job's death by signal into an exit status: SIGTERM, 15, arrives here as 143.
  const bool job_killed = WIFEXITED(*ended) && WEXITSTATUS(*ended) == 128 + signal_number;
  EXPECT_TRUE(killed || job_killed) << describe_status(*ended);
}

void expect_settings_put_back(const terminal_run& terminal) {
  EXPECT_TRUE(same_settings(terminal.settings(), terminal.initial_settings()))
      << "the terminal's settings are not the ones the program found";
}

void expect_raw(const termios& settings) {
  EXPECT_EQ(settings.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0U);
  EXPECT_EQ(settings.c_iflag & (IXON | ICRNL), 0U);
  EXPECT_NE(settings.c_oflag & OPOST, 0U) << "output processing must stay on";
  EXPECT_EQ(settings.c_cc[VMIN], 1);
  EXPECT_EQ(settings.c_cc[VTIME], 0);
}

bool eventually(const std::function<bool()>& condition) {
  // Counts the sleeps alone, so time spent inside `condition` comes on top of the 10 s.
  for (auto waited = 0ms; waited < 10s; waited += 2ms) {
    if (condition()) {
      return true;
    }
    std::this_thread::sleep_for(2ms);
  }
  // One last look, for a change that came during the final sleep.
  return condition();
}

std::string temporary_path(const std::string& stem) {
  return ::testing::TempDir() + stem + "-" + std::to_string(getpid());
}

bool stopped(const terminal_run& terminal) { return process_state(terminal.program()) == 'T'; }

void expect_continued_after_first_key(terminal_run& terminal) {
  ::kill(terminal.program(), SIGCONT);
  {
    SCOPED_TRACE("drawn again whole, after a clear");
    expect_screen(terminal, 1);
  }
  // Read after the redrawn page has come: right after SIGCONT the program may not have run yet.
  expect_raw(terminal.settings());
  terminal.type("b");
  expect_screen(terminal, 2);
  terminal.type("\x03");
  expect_exit_status(terminal, 0);
  expect_settings_put_back(terminal);
}

}  // namespace lexiweft_demo_test
