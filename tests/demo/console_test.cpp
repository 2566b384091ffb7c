// SPDX-License-Identifier: MIT
// The Windows build of lexiweft-demo at a console: the one that Wine gives
// a program run on a pseudo-terminal. Wine draws the console on the
// terminal with escape sequences of its own, so what the user sees is
// compared, screen by screen, with what the pages show on a terminal.
//
// Wine leaves the terminal's own signal keys on, so Ctrl-C reaches the
// program as a console control event rather than as a key event; Ctrl-Z
// and the console's closing cannot be shown here.

#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "named_keys.hpp"
#include "program_run.hpp"
#include "screen_model.hpp"
#include "terminal_checks.hpp"
#include "terminal_run.hpp"

namespace lexiweft_demo_test {
namespace {

using namespace std::chrono_literals;

// The one page with a byte outside ASCII, the frames of code page 437.
constexpr int justification_page =
    lexiweft_demo::page_index(lexiweft_demo::page::justification_page);

class DemoOnWineConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_windows_build()) {
      GTEST_SKIP() << "for the Windows build under Wine: set LEXIWEFT_DEMO_WINDOWS_COMMAND";
    }
  }
};

// Wine writes the console in the character set of the locale, so that in
// UTF-8 every character the program writes can be shown.
const std::vector<std::string> utf8_locale = {"LC_ALL=C.UTF-8"};

screen_model looks_like(const std::string& bytes) {
  screen_model screen;
  screen.feed(as_terminal_shows(bytes));
  return screen;
}

// Takes what the console shows into `shown` until it looks like `expected`.
void expect_to_show(terminal_run& terminal, screen_model& shown, const screen_model& expected) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (shown != expected && std::chrono::steady_clock::now() < deadline) {
    shown.feed(terminal.read_some(100ms));
  }
  EXPECT_EQ(shown.text(), expected.text());
}

// The same, and the screen stays so while the console is quiet: a key
// taken for two would draw the next page at once.
void expect_to_show_and_stay(terminal_run& terminal, screen_model& shown,
                             const screen_model& expected) {
  expect_to_show(terminal, shown, expected);
  for (std::string more = terminal.read_some(300ms); !more.empty();
       more = terminal.read_some(300ms)) {
    shown.feed(more);
  }
  EXPECT_EQ(shown.text(), expected.text()) << "and then it changed";
}

// Wine's console is a process of its own on the terminal, and it puts the
// terminal's settings back as it ends, a few milliseconds after the
// program: they are final once no process holds the terminal, which is when
// the rest of what it shows has been read.
void expect_settings_put_back_at_the_end(terminal_run& terminal, screen_model& shown) {
  shown.feed(terminal.read_rest());
  expect_settings_put_back(terminal);
}

// The command that runs `line` in Wine's command interpreter, with PROGRAM
// in it standing for the program, which is found on drive Z:, Wine's name
// for the root directory.
std::vector<std::string> in_command_interpreter(const std::string& line) {
  std::vector<std::string> command = demo_command();
  std::string program = std::filesystem::absolute(command.back()).string();
  command.pop_back();
  for (char& c : program) {
    if (c == '/') {
      c = '\\';
    }
  }
  std::string with_program = line;
  const std::string placeholder = "PROGRAM";
  with_program.replace(with_program.find(placeholder), placeholder.size(), "Z:" + program);
  command.insert(command.end(), {"cmd", "/v:on", "/c", with_program});
  return command;
}

TEST_F(DemoOnWineConsole, WholeRunKeyByKeyWithEveryKindOfKey) {
  // Each becomes a key event of Wine's console, with the modifier keys as
  // events of their own.
  const auto keys = one_key_for_each_pause(key::four_byte_character);
  terminal_options options;
  options.environment = utf8_locale;
  terminal_run terminal(options);
  screen_model shown;
  expect_to_show(terminal, shown, looks_like(screen(0)));
  for (int k = 0; k < page_count; ++k) {
    if (k > 0) {
      SCOPED_TRACE("screen after " + std::to_string(k) + " keys");
      expect_to_show_and_stay(terminal, shown, looks_like(in_utf8(screen(k))));
    }
    SCOPED_TRACE(std::string("then the key: ") + keys[k].name);
    terminal.type(keys[k].bytes);
  }
  expect_to_show(terminal, shown, looks_like(screen(page_count)));
  expect_exit_status(terminal, 0);
  expect_settings_put_back_at_the_end(terminal, shown);
}

TEST_F(DemoOnWineConsole, CtrlCEndsTheRunAndLeavesThePageShown) {
  for (const int pause : {0, justification_page, page_count - 1}) {
    SCOPED_TRACE("Ctrl-C at pause " + std::to_string(pause));
    terminal_options options;
    options.environment = utf8_locale;
    terminal_run terminal(options);
    screen_model shown;
    expect_to_show(terminal, shown, looks_like(screen(0)));
    for (int k = 0; k < pause; ++k) {
      terminal.type("k");
      expect_to_show(terminal, shown, looks_like(in_utf8(screen(k + 1))));
    }
    const screen_model last_page = looks_like(in_utf8(screen(pause)));
    terminal.type("\x03");
    expect_exit_status(terminal, 0);
    expect_settings_put_back_at_the_end(terminal, shown);
    // Nothing more is shown, not even a clear; the terminal itself may echo
    // the key, before Wine's console draws its screen again.
    screen_model echoed = last_page;
    echoed.feed("^C");
    EXPECT_TRUE(shown == last_page || shown == echoed) << shown.text();
  }
}

// Written as bytes, the frame 0xB3 would show as '³' in code page 1252 and
// as no character at all in UTF-8.
TEST_F(DemoOnWineConsole, FramesShowAsLinesWhateverTheCodePageOfTheConsole) {
  for (const char* code_page : {"437", "850", "1252", "65001"}) {
    SCOPED_TRACE(std::string("code page ") + code_page);
    terminal_options options;
    options.environment = utf8_locale;
    options.command = in_command_interpreter(std::string("chcp ") + code_page + " >nul & PROGRAM");
    terminal_run terminal(options);
    screen_model shown;
    expect_to_show(terminal, shown, looks_like(screen(0)));
    for (int k = 1; k <= justification_page + 1; ++k) {
      terminal.type("k");
      expect_to_show(terminal, shown, looks_like(in_utf8(screen(k))));
    }
    // The rest of the run rather than Ctrl-C, whose event Wine sends to the
    // command interpreter as well, which then may end before the program.
    terminal.type(std::string(page_count - (justification_page + 1), 'k'));
    expect_exit_status(terminal, 0);
  }
}

// A console left in the program's mode would neither echo nor edit the
// line that the next program reads. (Ctrl-C cannot be tried here: Wine
// sends its event to the command interpreter too, which then stops.)
TEST_F(DemoOnWineConsole, TheNextProgramFindsTheConsoleAsItWas) {
  struct ending_case {
    const char* name;
    const char* program;
    std::string keys;
    int status;  // the program's, which the interpreter's commands keep
  };
  const ending_case endings[] = {
      {"the whole run", "PROGRAM", std::string(page_count, 'k'), 0},
      {"a failed write", "PROGRAM >Z:\\dev\\full", "", 1},
  };
  for (const ending_case& ending : endings) {
    SCOPED_TRACE(ending.name);
    terminal_options options;
    options.environment = utf8_locale;
    options.command = in_command_interpreter(std::string(ending.program) +
                                             " & set /p LINE=next: & echo read [!LINE!]");
    terminal_run terminal(options);
    screen_model shown;
    terminal.type(ending.keys);
    // Without its trailing blank, as the screen's rows are compared.
    const std::string prompt = "next:";
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (shown.text().find(prompt) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      shown.feed(terminal.read_some(100ms));
    }
    // Wine's console takes the terminal over only once a program reads
    // from it; typed before, the line would meet the terminal's own line
    // editing instead of the console's.
    EXPECT_TRUE(eventually([&] { return (terminal.settings().c_lflag & ICANON) == 0; }))
        << "the next program did not read";
    // Typed with a slip, mended with Backspace, as the console's line
    // editing allows.
    terminal.type("hellp\x7fo\r");
    expect_exit_status(terminal, ending.status);
    shown.feed(terminal.read_rest());
    EXPECT_NE(shown.text().find("next: hello\n"), std::string::npos) << shown.text();
    EXPECT_NE(shown.text().find("read [hello]\n"), std::string::npos) << shown.text();
  }
}

}  // namespace
}  // namespace lexiweft_demo_test
