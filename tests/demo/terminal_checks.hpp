// SPDX-License-Identifier: MIT
// Checks shared by the tests that run lexiweft-demo on a pseudo-terminal.

#ifndef LEXIWEFT_DEMO_TEST_TERMINAL_CHECKS_HPP
#define LEXIWEFT_DEMO_TEST_TERMINAL_CHECKS_HPP

#include <termios.h>

#include <chrono>
#include <functional>
#include <string>

#include "terminal_run.hpp"

namespace lexiweft_demo_test {

// The next bytes shown are `expected`, as the terminal delivers them.
void expect_shown(terminal_run& terminal, const std::string& expected);

// The next bytes shown are screen(keys), as the terminal delivers them to
// a program run in the C locale, as terminal_run runs it unless told
// otherwise: the frames in ASCII.
void expect_screen(terminal_run& terminal, int keys);

// The program ends, with exit status `status`.
void expect_exit_status(terminal_run& terminal, int status);

// The program ends by `signal_number`: killed by it when it leads its
// session, exit status 128 + the signal when it runs as a job.
void expect_ended_by_signal(terminal_run& terminal, int signal_number);

// The settings are the ones the program found.
void expect_settings_put_back(const terminal_run& terminal);

// The settings are raw mode as the program sets it.
void expect_raw(const termios& settings);

// Polls for a change that a signal handler in the program, the kernel or a
// shell makes; false if it has not come after 10 s.
bool eventually(const std::function<bool()>& condition);

// A path in the test's temporary directory named `stem`, and by this
// process, so that test runs of two builds at once never share the file.
std::string temporary_path(const std::string& stem);

// Whether the program is stopped.
bool stopped(const terminal_run& terminal);

// Continues the program, stopped after its first key, and checks that it
// draws that page again whole after a clear, takes raw mode back, shows the
// next page at the next key and ends at Ctrl-C with the settings put back.
void expect_continued_after_first_key(terminal_run& terminal);

}  // namespace lexiweft_demo_test

#endif  // LEXIWEFT_DEMO_TEST_TERMINAL_CHECKS_HPP
