// SPDX-License-Identifier: MIT
// lexiweft-demo on a pseudo-terminal, key by key: every screen, every kind
// of key, the ways the run ends, and the user's terminal settings put back.

#include <sys/wait.h>
#include <termios.h>

#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "named_keys.hpp"
#include "posix_only.hpp"
#include "program_run.hpp"
#include "terminal_checks.hpp"
#include "terminal_run.hpp"

namespace lexiweft_demo_test {
namespace {

// The one page with a byte outside ASCII, the frames of code page 437.
constexpr int justification_page =
    lexiweft_demo::page_index(lexiweft_demo::page::justification_page);

// Screen k is awaited before key k is typed, so page_count keys lead through page_count + 1
// screens, and the last key must end the run by itself.
TEST_F(DemoOnTerminal, WholeRunKeyByKeyWithEveryKindOfKey) {
  const auto keys = one_key_for_each_pause(key::three_byte_character);
  terminal_run terminal;
  for (int k = 0; k < page_count; ++k) {
    expect_screen(terminal, k);
    if (k == 0) {
      SCOPED_TRACE("settings while the program waits");
      expect_raw(terminal.settings());
    }
    SCOPED_TRACE(std::string("then the key: ") + keys[k].name);
    terminal.type(keys[k].bytes);
  }
  expect_screen(terminal, page_count);
  expect_exit_status(terminal, 0);
  EXPECT_TRUE(same_settings(terminal.settings(), terminal.initial_settings()));
  // The last screen has already been consumed, so even one extra byte at the end fails here.
  EXPECT_EQ(terminal.read_rest(), "");
}

TEST_F(DemoOnTerminal, CtrlCEndsTheRunAndLeavesThePageShown) {
  // The first pause, the page with the byte outside ASCII, and the last pause.
  for (const int pause : {0, justification_page, page_count - 1}) {
    SCOPED_TRACE("Ctrl-C at pause " + std::to_string(pause));
    terminal_run terminal;
    for (int k = 0; k < pause; ++k) {
      expect_screen(terminal, k);
      terminal.type("k");
    }
    expect_screen(terminal, pause);
    // The Ctrl-C key must end the run with status 0, unlike a SIGINT sent with kill, which the
    // signal test below expects to end the program by that signal.
    terminal.type("\x03");
    expect_exit_status(terminal, 0);
    EXPECT_TRUE(same_settings(terminal.settings(), terminal.initial_settings()));
    EXPECT_EQ(terminal.read_rest(), "") << "nothing more is shown, not even a clear";
  }
}

// Expected bytes unchanged, for codesets that are neither ASCII nor UTF-8; a function so that it
// fits locale_case::frames.
std::string as_written(std::string_view bytes) { return std::string(bytes); }

// The cases fix the order of precedence: LC_ALL, then LC_CTYPE, then LANG, with an empty variable
// counting as unset. For a locale that is not installed, the codeset in its name decides, and a
// modifier such as @euro does not disturb it.
TEST_F(DemoOnTerminal, FramesOfTheJustificationPageFollowTheCharacterSetOfTheLocale) {
  struct locale_case {
    const char* name;
    std::vector<std::string> environment;
    // Turns an expected screen into the bytes this locale should give.
    std::string (*frames)(std::string_view page);
  };
  // Only C, C.UTF-8 and POSIX are sure to be installed; the names with
  // xx_YY name locales that are not.
  const locale_case cases[] = {
      {"no locale set", {}, in_ascii},
      {"LC_ALL=C", {"LC_ALL=C"}, in_ascii},
      {"LANG=POSIX", {"LANG=POSIX"}, in_ascii},
      {"LC_ALL=C.UTF-8", {"LC_ALL=C.UTF-8"}, in_utf8},
      {"LC_CTYPE=C.UTF-8", {"LC_CTYPE=C.UTF-8"}, in_utf8},
      {"LANG=C.UTF-8", {"LANG=C.UTF-8"}, in_utf8},
      {"LC_ALL=C over LANG=C.UTF-8", {"LANG=C.UTF-8", "LC_ALL=C"}, in_ascii},
      {"LC_CTYPE=C over LANG=C.UTF-8", {"LANG=C.UTF-8", "LC_CTYPE=C"}, in_ascii},
      {"LC_ALL=C.UTF-8 over LC_CTYPE=C", {"LC_CTYPE=C", "LC_ALL=C.UTF-8"}, in_utf8},
      {"LANG=xx_YY.UTF-8, not installed", {"LANG=xx_YY.UTF-8"}, in_utf8},
      {"LC_ALL=xx_YY.utf8, not installed", {"LC_ALL=xx_YY.utf8"}, in_utf8},
      {"LC_CTYPE=xx_YY.UTF-8@euro, not installed, over LANG=C",
       {"LANG=C", "LC_CTYPE=xx_YY.UTF-8@euro"},
       in_utf8},
      {"LC_ALL empty: LANG decides", {"LC_ALL=", "LANG=xx_YY.UTF-8"}, in_utf8},
      {"LANG=xx_YY.US-ASCII, not installed", {"LANG=xx_YY.US-ASCII"}, in_ascii},
      {"LANG=xx_YY.ISO-8859-1, not installed", {"LANG=xx_YY.ISO-8859-1"}, as_written},
      {"LANG=xx_YY, not installed, no codeset", {"LANG=xx_YY"}, as_written},
  };
  for (const locale_case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal_options options;
    options.environment = c.environment;
    terminal_run terminal(options);
    // Includes the justification page itself, and the key typed there brings up the page checked
    // after the loop.
    for (int k = 0; k <= justification_page; ++k) {
      SCOPED_TRACE("screen after " + std::to_string(k) + " keys");
      expect_shown(terminal, c.frames(screen(k)));
      terminal.type("k");
    }
    {
      SCOPED_TRACE("and the page after it, drawn whole");
      expect_screen(terminal, justification_page + 1);
    }
    terminal.type("\x03");
    expect_exit_status(terminal, 0);
  }
}

TEST_F(DemoOnTerminal, KeysTypedBeforeTheStartAreKept) {
  terminal_options options;
  options.echo = false;  // so that the typed keys are not shown before the title
  options.typed_ahead = "abc";
  terminal_run terminal(options);
  // The keys "abc" answer pauses 0, 1 and 2, so screens 0 to 3 must come with nothing typed here.
  // A program that dropped pending input while changing the settings, as TCSAFLUSH does, would
  // stay at screen 0.
  for (int k = 0; k <= 3; ++k) {
    expect_screen(terminal, k);
  }
  terminal.type("\x03");
  expect_exit_status(terminal, 0);
  EXPECT_TRUE(same_settings(terminal.settings(), terminal.initial_settings()));
}

TEST_F(DemoOnTerminal, EndOfInputEndsTheRunWithStatusZero) {
  terminal_options options;
  // With a controlling terminal, closing the master would send SIGHUP, and the run could end by
  // the signal instead of by end of input.
  options.kind = session_kind::input_only;
  terminal_run terminal(options);
  expect_screen(terminal, 0);
  terminal.type("a");
  expect_screen(terminal, 1);
  terminal.hang_up();
  expect_exit_status(terminal, 0);
}

// SIGKILL is not in the list because a program cannot catch it and so has no chance to put
// anything back.
TEST_F(DemoOnTerminal, SignalsThatEndTheProgramPutTheSettingsBack) {
  std::vector<int> ending = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,
                             SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSEGV, SIGBUS,
                             SIGFPE,  SIGILL,    SIGABRT, SIGTRAP, SIGSYS,  SIGPOLL, SIGPWR};
  // SIGRTMIN and SIGRTMAX, the two ends of the real-time range, are values the C library may work
  // out at run time.
  ending.push_back(SIGRTMIN);
  ending.push_back(SIGRTMAX);
  for (const int signal_number : ending) {
    SCOPED_TRACE(std::to_string(signal_number) + " " + ::strsignal(signal_number));
    terminal_run terminal;
    expect_screen(terminal, 0);
    terminal.type("a");
    // Seeing the second screen proves that the program is up and has handled a key before the
    // signal is sent.
    expect_screen(terminal, 1);
    ::kill(terminal.program(), signal_number);
    const std::optional<int> status = terminal.wait_for_end();
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    // The default session kind makes the program our direct child, so this status is its own. Run
    // as a job, it would show up as a normal exit with 128 + the signal.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number)
        << describe_status(*status);
    expect_settings_put_back(terminal);
  }
}

TEST_F(DemoOnTerminal, StoppedJobGivesTheTerminalBackAndTakesItAgainOnContinue) {
  terminal_options options;
  // SIGTSTP does not stop a process by default when its process group is orphaned, as a lone
  // session leader's is. Here the leader is the job's parent, in another group of the same
  // session, so the stop takes effect.
  options.kind = session_kind::foreground_job;
  terminal_run terminal(options);
  expect_screen(terminal, 0);
  terminal.type("a");
  expect_screen(terminal, 1);

  ::kill(terminal.program(), SIGTSTP);
  // kill returns before the program has acted on the signal, so the settings are looked at once
  // the process state shows it stopped.
  EXPECT_TRUE(eventually([&] { return process_state(terminal.program()) == 'T'; }))
      << "the program did not stop";
  EXPECT_TRUE(same_settings(terminal.settings(), terminal.initial_settings()));

  expect_continued_after_first_key(terminal);
}

// SIGSTOP cannot be caught, so the program has no chance to put the settings back before it stops;
// it can only act once it is continued. SIGSTOP also works on an orphaned process group, so no job
// is needed here.
TEST_F(DemoOnTerminal, ContinuedAfterAnUncaughtStopItMakesTheTerminalRawAgain) {
  terminal_run terminal;
  expect_screen(terminal, 0);
  ::kill(terminal.program(), SIGSTOP);
  EXPECT_TRUE(eventually([&] { return process_state(terminal.program()) == 'T'; }))
      << "the program did not stop";
  // What a shell does while its job is stopped.
  terminal.apply(terminal.initial_settings());
  ::kill(terminal.program(), SIGCONT);
  // The program resumes in its own time, so the test waits for ICANON to go off before it checks
  // the settings in full.
  EXPECT_TRUE(eventually([&] { return (terminal.settings().c_lflag & ICANON) == 0; }))
      << "raw mode did not come back";
  expect_raw(terminal.settings());
  terminal.type("a");
  expect_screen(terminal, 1);
  terminal.type("\x03");
  expect_exit_status(terminal, 0);
  EXPECT_TRUE(same_settings(terminal.settings(), terminal.initial_settings()));
}

}  // namespace
}  // namespace lexiweft_demo_test
