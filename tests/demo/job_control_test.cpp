// SPDX-License-Identifier: MIT
// lexiweft-demo as a job of a real interactive shell on a pseudo-terminal,
// stopped with the suspend key, resumed with fg, continued with bg, killed
// with kill %1 and started with &. The shell is dash where there is one:
// it leaves the terminal's settings as its jobs leave them, so a job that
// does not put them back shows at the prompt.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "posix_only.hpp"
#include "program_run.hpp"
#include "terminal_checks.hpp"
#include "terminal_run.hpp"

namespace lexiweft_demo_test {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view prompt = "lexiweft-test$ ";
constexpr std::string_view suspend_key = "\x1a";

std::string shell_path() {
  for (const char* candidate : {"/usr/bin/dash", "/bin/dash"}) {
    if (::access(candidate, X_OK) == 0) {
      return candidate;
    }
  }
  return "/bin/sh";
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// An interactive shell on a pseudo-terminal, waiting at its prompt.
class shell_on_terminal {
 public:
  shell_on_terminal() {
    terminal_options options;
    options.command = {shell_path(), "-i"};
    options.environment = {"PS1=" + std::string(prompt), "ENV="};
    terminal_ = std::make_unique<terminal_run>(options);
    const std::string shown = terminal_->read_until(prompt);
    EXPECT_TRUE(ends_with(shown, prompt)) << "no prompt from the shell: " << shown;
    at_prompt_ = terminal_->settings();
  }
  ~shell_on_terminal() {
    for (const pid_t job : children_of(terminal_->program())) {
      ::kill(job, SIGKILL);
    }
  }
  shell_on_terminal(const shell_on_terminal&) = delete;
  shell_on_terminal& operator=(const shell_on_terminal&) = delete;
  shell_on_terminal(shell_on_terminal&&) = delete;
  shell_on_terminal& operator=(shell_on_terminal&&) = delete;

  terminal_run& terminal() { return *terminal_; }

  // Types `line` and Enter at the prompt; what the shell shows until its
  // next prompt.
  std::string run(std::string_view line) {
    terminal_->type(std::string(line) + "\n");
    return until_prompt();
  }

  std::string until_prompt() {
    const std::string shown = terminal_->read_until(prompt);
    EXPECT_TRUE(ends_with(shown, prompt)) << "no prompt after: " << shown;
    return shown;
  }

  // Types `line` and Enter, then waits until `expected` has been shown.
  void run_until_shown(std::string_view line, const std::string& expected) {
    terminal_->type(std::string(line) + "\n");
    const std::string delivered = as_terminal_shows(expected);
    const std::string shown = terminal_->read_until(delivered);
    EXPECT_TRUE(ends_with(shown, delivered)) << "not shown after " << line << ": " << shown;
  }

  // The one job the shell runs, once it runs it.
  pid_t job() {
    pid_t found = -1;
    EXPECT_TRUE(eventually([&] {
      const std::vector<pid_t> jobs = children_of(terminal_->program());
      found = jobs.size() == 1 ? jobs.front() : -1;
      return found != -1;
    }));
    return found;
  }

  // Ended, even if the shell has not collected its status yet.
  [[nodiscard]] bool job_ended() const {
    for (const pid_t job : children_of(terminal_->program())) {
      if (process_state(job) != 'Z') {
        return false;
      }
    }
    return true;
  }

  void expect_settings_as_at_the_prompt() const {
    EXPECT_TRUE(same_settings(terminal_->settings(), at_prompt_))
        << "the terminal's settings are not the shell's";
  }

 private:
  std::unique_ptr<terminal_run> terminal_;
  termios at_prompt_{};
};

bool job_stopped(pid_t job) { return process_state(job) == 'T'; }

TEST_F(DemoInAShell, SuspendKeyStopsItAndFgResumesItWithThePageDrawnAgain) {
  shell_on_terminal shell;
  shell.run_until_shown(demo_path(), screen(0));
  const pid_t demo = shell.job();
  shell.terminal().type("a");
  expect_screen(shell.terminal(), 1);

  shell.terminal().type(suspend_key);
  shell.until_prompt();
  EXPECT_TRUE(job_stopped(demo));
  shell.expect_settings_as_at_the_prompt();

  {
    SCOPED_TRACE("page 1 drawn again whole after fg");
    shell.run_until_shown("fg", screen(1));
  }
  expect_raw(shell.terminal().settings());
  shell.terminal().type("b");
  expect_screen(shell.terminal(), 2);

  shell.terminal().type("\x03");
  shell.until_prompt();
  shell.expect_settings_as_at_the_prompt();
  EXPECT_NE(shell.run("echo status=$?").find("status=0\r\n"), std::string::npos);
}

TEST_F(DemoInAShell, KillEndsItWhetherItIsKeptStoppedOrContinuedInTheBackground) {
  for (const bool continued_in_background : {false, true}) {
    SCOPED_TRACE(continued_in_background ? "continued with bg" : "kept stopped");
    shell_on_terminal shell;
    shell.run_until_shown(demo_path(), screen(0));
    const pid_t demo = shell.job();
    shell.terminal().type(suspend_key);
    shell.until_prompt();
    ASSERT_TRUE(job_stopped(demo));
    if (continued_in_background) {
      std::string shown = shell.run("bg");
      // It runs until it would take the terminal back, and waits there.
      EXPECT_TRUE(eventually([&] {
        shown += shell.run("jobs");
        return shown.find("(tty output)") != std::string::npos;
      })) << shown;
      EXPECT_EQ(shown.find(clear_screen), std::string::npos) << "drawn from the background";
    }
    shell.expect_settings_as_at_the_prompt();
    // Not every shell's kill continues a stopped job; this line does.
    std::string shown = shell.run("kill %1; kill -CONT %1 2>/dev/null");
    EXPECT_TRUE(eventually([&] { return shell.job_ended(); })) << "SIGTERM did not end it";
    shown += shell.run("");
    EXPECT_NE(shown.find("Terminated"), std::string::npos) << shown;
    shell.expect_settings_as_at_the_prompt();
  }
}

TEST_F(DemoInAShell, StartedInTheBackgroundItWaitsForFgBeforeTouchingTheTerminal) {
  shell_on_terminal shell;
  std::string shown = shell.run(std::string(demo_path()) + " &");
  EXPECT_TRUE(eventually([&] {
    shown += shell.run("jobs");
    return shown.find("(tty output)") != std::string::npos;
  })) << shown;
  shell.expect_settings_as_at_the_prompt();
  EXPECT_EQ(shown.find(clear_screen), std::string::npos) << "drawn from the background";

  shell.run_until_shown("fg", screen(0));
  expect_raw(shell.terminal().settings());
  shell.terminal().type("\x03");
  shell.until_prompt();
  shell.expect_settings_as_at_the_prompt();
  EXPECT_NE(shell.run("echo status=$?").find("status=0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace lexiweft_demo_test
