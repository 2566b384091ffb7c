// SPDX-License-Identifier: MIT
// Runs lexiweft-demo, or a command that runs it, with bytes on a pipe as its
// standard input, and collects what it writes.

#ifndef LEXIWEFT_DEMO_TEST_PROGRAM_RUN_HPP
#define LEXIWEFT_DEMO_TEST_PROGRAM_RUN_HPP

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace lexiweft_demo_test {

// The program under test, as the build placed it.
const char* demo_path();

// The environment for a child: ours, with leak reports of the array that the
// program keeps on purpose turned off when it runs under LeakSanitizer.
std::vector<std::string> child_environment();

// The argv or envp form of `strings`, which must outlive it.
std::vector<char*> pointers_to(std::vector<std::string>& strings);

enum class input_kind {
  pipe,               // the bytes, then end of input
  non_blocking_pipe,  // the same, with O_NONBLOCK set on the program's side
  closed,             // no standard input at all
};

struct run_result {
  std::string output;  // standard output
  std::string errors;  // standard error
  int status = 0;      // as waitpid gives it
  bool timed_out = false;
};

// Runs `command` (argv, the program first) with `input` on its standard
// input, then waits for it to end; after `timeout` it is killed.
run_result run_program(const std::vector<std::string>& command, std::string_view input,
                       input_kind kind = input_kind::pipe,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The state letter of a process or thread from /proc ('S' sleeping in a
// system call, 'T' stopped, ...).
char process_state(pid_t pid);

// "exit status 0", "killed by signal 15", ... for failure messages.
std::string describe_status(int status);

}  // namespace lexiweft_demo_test

#endif  // LEXIWEFT_DEMO_TEST_PROGRAM_RUN_HPP
