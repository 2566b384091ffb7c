// SPDX-License-Identifier: MIT
// The program's console: the only code that knows which platform it runs
// on. Everything the pages show goes out through print(), and every key
// comes in through read_key().
//
// When standard input is a terminal or a console it is put in raw mode for
// the whole run, so that each key press arrives at once, unechoed, with
// Ctrl-C as the character 3 rather than a signal. Every way out puts the
// user's settings back: the end of the run, Ctrl-C, end of input, a failed
// read or write, the signals that end or stop the process, and the
// console's events for Ctrl-Break, closing, logoff and shutdown.
//
// When standard input is a pipe or a file, its bytes are the keys, decoded
// the same way everywhere; standard output that is not a terminal or a
// console gets the bytes exactly as the pages give them, the screen's clear
// sequence included.
//
// Ways out and their exit status: the end of the run, Ctrl-C and end of
// input 0; a failed write or read 1, after the one-line message
// "lexiweft-demo: write error: <reason>" (or "read error") on standard
// error; a signal or a console event that ends the process ends it as
// the system does.

#ifndef LEXIWEFT_DEMO_TERMINAL_HPP
#define LEXIWEFT_DEMO_TERMINAL_HPP

#if defined(__GNUC__)
#define LEXIWEFT_DEMO_PRINTF_FORMAT(format_index, first_value_index) \
  __attribute__((format(printf, format_index, first_value_index)))
#else
#define LEXIWEFT_DEMO_PRINTF_FORMAT(format_index, first_value_index)
#endif

namespace lexiweft_demo::terminal {

// The keys that the console answers, as the usage lists them: one indented
// line for each, ending in "\n".
extern const char* const keys_usage;

// Makes standard output and standard error carry the bytes written to them
// as they are, "\n" as one byte, wherever they lead. Called first of all,
// before anything is written, the answers to the command line included.
void prepare_standard_streams() noexcept;

// The console set up for the run while the object lives, and put back
// when it goes, after everything printed has been sent. There is one
// console, so there is at most one of these, and the functions below are
// called only while it lives.
class session {
 public:
  session() noexcept;
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;
  session(session&&) = delete;
  session& operator=(session&&) = delete;
};

// Clears the screen and puts the cursor in the top left corner.
void clear_screen();

// Prints as std::printf does, to standard output. A terminal that expects
// UTF-8 gets each byte from 0x80 up as the UTF-8 form of its code page 437
// character, so print("\xB3") shows a vertical line; one that shows only
// ASCII gets '|' for it (see screen_form.hpp); anything else gets the bytes
// as they are.
//   terminal::print("str1.len() = %d\n\n", str1.len());
// NOLINTNEXTLINE(cert-dcl50-cpp): a printf-style function, so that the compiler checks each format
void print(const char* format, ...) LEXIWEFT_DEMO_PRINTF_FORMAT(1, 2);

// Shows everything printed so far, then waits for the next code of the
// keyboard: a character code, or 0 and then, at the next call, the second
// code of a key without a character code. The terminal's suspend key
// (Ctrl-Z) stops the program as the job-control signal does, and once it
// runs again the current page is drawn anew; it is never returned as a
// key. A terminal whose window changes its size gets the current page
// drawn anew too. End of input ends the program as Ctrl-C does.
int read_key();

// Sends what is left to send, puts the console back and exits with status
// 0 at once, printing nothing more.
[[noreturn]] void end_program();

}  // namespace lexiweft_demo::terminal

#endif  // LEXIWEFT_DEMO_TERMINAL_HPP
