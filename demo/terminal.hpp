// SPDX-License-Identifier: MIT
// The program's console: the only code that touches the terminal.
//
// When standard input is a terminal it is put in raw mode for the whole run,
// so that each key press arrives at once, unechoed, with Ctrl-C as the
// character 3 rather than a signal. Every way out puts the user's settings
// back: the end of the run, Ctrl-C, end of input, and the signals that end
// or stop the process.

#ifndef LEXIWEFT_DEMO_TERMINAL_HPP
#define LEXIWEFT_DEMO_TERMINAL_HPP

namespace lexiweft_demo::terminal {

// Raw mode while the object lives, when standard input is a terminal;
// nothing otherwise. There is one terminal, so there is at most one of these.
class raw_mode {
 public:
  raw_mode() noexcept;
  ~raw_mode();
  raw_mode(const raw_mode&) = delete;
  raw_mode& operator=(const raw_mode&) = delete;
  raw_mode(raw_mode&&) = delete;
  raw_mode& operator=(raw_mode&&) = delete;
};

// Clears the screen and puts the cursor in the top left corner.
void clear_screen();

// Shows everything printed so far, then waits for the next code of the
// keyboard: a character code, or 0 and then, at the next call, the second
// code of a key without a character code. End of input ends the program as
// Ctrl-C does.
int read_key();

// Puts the terminal back and exits with status 0 at once, printing nothing
// more.
[[noreturn]] void end_program();

}  // namespace lexiweft_demo::terminal

#endif  // LEXIWEFT_DEMO_TERMINAL_HPP
