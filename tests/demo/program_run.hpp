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

// The command that runs the program under test with `arguments`: the
// native program, or the Windows build when LEXIWEFT_DEMO_WINDOWS_COMMAND
// names a command that runs it, in words separated by blanks:
//   LEXIWEFT_DEMO_WINDOWS_COMMAND="cmake/toolchains/wine-run.sh
//   build-windows/bin/lexiweft-demo.exe"
// A program cross-built for another processor runs under the emulator
// that LEXIWEFT_DEMO_EMULATOR names, whose words (the first of them the
// emulator's full path) come before the program's path:
//   LEXIWEFT_DEMO_EMULATOR="/usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu"
std::vector<std::string> demo_command(const std::vector<std::string>& arguments = {});

// Whether demo_command() runs the Windows build. What only POSIX has
// (signals, job control, termios) is then not tested.
bool testing_windows_build();

// The environment for a child: ours without the locale, so that the child
// runs in the C locale unless `overrides` says otherwise, with leak reports
// of the array that the program keeps on purpose turned off when it runs
// under LeakSanitizer, and then each NAME=VALUE of `overrides` in place of
// any NAME before it.
std::vector<std::string> child_environment(const std::vector<std::string>& overrides = {});

// The argv or envp form of `strings`, which must outlive it.
std::vector<char*> pointers_to(std::vector<std::string>& strings);

enum class input_kind {
  pipe,               // the bytes, then end of input
  non_blocking_pipe,  // the same, with O_NONBLOCK set on the program's side
  closed,             // no standard input at all
  directory,          // a directory, which cannot be read
};

enum class output_kind {
  captured,     // collected by the test
  full_device,  // /dev/full: every write fails with ENOSPC
  closed,       // no standard output at all
  broken_pipe,  // a pipe whose reader has gone
  file,         // a file that the test reads afterwards
};

// What the child's standard output is, and how it takes SIGPIPE: the
// default action ends it, unless `sigpipe_ignored`, when a write to a
// broken pipe fails with EPIPE instead. A file output goes to `file`,
// which is created or emptied. Done in the forked child.
void redirect_output(output_kind output, bool sigpipe_ignored, const char* file);

struct run_options {
  input_kind input = input_kind::pipe;
  output_kind output = output_kind::captured;
  bool sigpipe_ignored = false;
  std::vector<std::string> environment;  // overrides, as for child_environment
  std::chrono::milliseconds timeout = std::chrono::seconds(10);
};

struct run_result {
  std::string output;  // standard output
  std::string errors;  // standard error
  int status = 0;      // as waitpid gives it
  bool timed_out = false;
};

// Runs `command` (argv, the program first) with `input` on its standard
// input, then waits for it to end; after the timeout it is killed.
run_result run_program(const std::vector<std::string>& command, std::string_view input,
                       const run_options& options);
run_result run_program(const std::vector<std::string>& command, std::string_view input,
                       input_kind kind = input_kind::pipe,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The state letter of a process or thread from /proc ('S' sleeping in a
// system call, 'T' stopped, ...).
char process_state(pid_t pid);

// The processes whose parent is `pid`.
std::vector<pid_t> children_of(pid_t pid);

// "exit status 0", "killed by signal 15", ... for failure messages.
std::string describe_status(int status);

// How a run ended, for failure messages: its status, how much it wrote and
// all that it wrote to standard error, which says why a program that could
// not start or was stopped by its runtime (Wine's, for one) ended early.
std::string describe_end(const run_result& run);

}  // namespace lexiweft_demo_test

#endif  // LEXIWEFT_DEMO_TEST_PROGRAM_RUN_HPP
