// SPDX-License-Identifier: MIT
// The program's options. It has two, each answered without touching the
// console: -h or --help, and --version.

#ifndef LEXIWEFT_DEMO_COMMAND_LINE_HPP
#define LEXIWEFT_DEMO_COMMAND_LINE_HPP

#include <optional>

namespace lexiweft_demo {

// Answers the command line `argv` (`argc` strings, the program's name
// first) and returns the exit status, or nothing when the demonstration is
// to run, which it does with no arguments at all.
//
// * "-h" or "--help": the usage on standard output, status 0;
// * "--version": "lexiweft-demo 1.1.0" on standard output, status 0;
// * anything else: a one-line error and the usage on standard error,
//   status 2;
// * an answer that cannot be written: "lexiweft-demo: write error: ..." on
//   standard error, status 1.
//
//   answer_command_line(2, {"lexiweft-demo", "--version", nullptr}) == 0
std::optional<int> answer_command_line(int argc, const char* const* argv);

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_COMMAND_LINE_HPP
