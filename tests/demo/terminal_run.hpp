// SPDX-License-Identifier: MIT
// Runs lexiweft-demo on a pseudo-terminal: the test types on the master side
// and reads what the program shows, and can look at the terminal's settings
// from the slave side at any time.

#ifndef LEXIWEFT_DEMO_TEST_TERMINAL_RUN_HPP
#define LEXIWEFT_DEMO_TEST_TERMINAL_RUN_HPP

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program_run.hpp"

namespace lexiweft_demo_test {

enum class session_kind {
  // The terminal is the program's controlling terminal and the program
  // leads the session, as after a login.
  controlling,
  // The terminal is only the program's standard input and output; closing
  // the master side then ends the input without a hang-up signal.
  input_only,
  // A session leader in the program's parent runs it as the foreground job,
  // as a shell with job control does, so the program can really be stopped.
  foreground_job,
  // The same, but the leader keeps the terminal in the foreground for
  // itself, as after `program &`: the kernel stops the program with
  // SIGTTOU when it tries to change the terminal's settings.
  background_job,
};

struct terminal_options {
  session_kind kind = session_kind::controlling;
  bool echo = true;              // ECHO in the settings the program starts with
  std::string_view typed_ahead;  // typed before the program starts
  // VSUSP in the settings the program starts with, when given.
  std::optional<cc_t> suspend_key;
  // What runs: the program alone when empty; otherwise argv, the program
  // (or a shell) first.
  std::vector<std::string> command;
  std::vector<std::string> environment;  // overrides, as for child_environment
  // Standard output stays on the terminal when captured; standard input
  // and standard error always do.
  output_kind output = output_kind::captured;
  std::string output_file;  // for output_kind::file
  bool sigpipe_ignored = false;
};

// The terminal starts with 80 columns and 24 rows.
class terminal_run {
 public:
  explicit terminal_run(const terminal_options& options = {});
  ~terminal_run();
  terminal_run(const terminal_run&) = delete;
  terminal_run& operator=(const terminal_run&) = delete;
  terminal_run(terminal_run&&) = delete;
  terminal_run& operator=(terminal_run&&) = delete;

  // The settings as the program found them.
  [[nodiscard]] const termios& initial_settings() const { return initial_; }
  // The settings now; after read_rest(), as every process left them, read
  // through the master side, which Linux answers with the terminal's own.
  [[nodiscard]] termios settings() const;
  // Changes the settings behind the program's back, as a shell may.
  void apply(const termios& settings);

  [[nodiscard]] pid_t program() const { return program_; }
  void type(std::string_view keys);

  // Gives the terminal a new size, as resizing its window does: the kernel
  // sends SIGWINCH to the terminal's foreground job.
  void resize(unsigned short rows, unsigned short columns);

  // The next `count` bytes the program shows, or fewer if they do not come
  // within `timeout`.
  std::string read_shown(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Waits for the program to end; its waitpid status, or nothing on a
  // timeout. A program run as a job reports a death by signal
  // as exit status 128 + the signal.
  std::optional<int> wait_for_end(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Everything shown up to and with the first `marker` that has not been
  // read yet; or, if it does not come within `timeout`, all that came.
  std::string read_until(std::string_view marker,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Whatever is shown within `timeout`, as soon as anything is: all that
  // has not been read yet.
  std::string read_some(std::chrono::milliseconds timeout);

  // After the end: everything shown that has not been read yet, once no
  // process holds the terminal any more.
  std::string read_rest();

  // Closes the master side: the terminal is hung up.
  void hang_up();

 private:
  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;    // the process we wait for
  pid_t program_ = -1;  // lexiweft-demo itself
  bool ended_ = false;
  termios initial_{};
  std::string unread_;

  // Adds what the program shows within `timeout` to unread_; false when
  // nothing came.
  bool take_shown(std::chrono::milliseconds timeout);
};

// Whether two settings agree in every field a program can change.
bool same_settings(const termios& a, const termios& b);

}  // namespace lexiweft_demo_test

#endif  // LEXIWEFT_DEMO_TEST_TERMINAL_RUN_HPP
