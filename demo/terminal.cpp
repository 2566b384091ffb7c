// SPDX-License-Identifier: MIT
#include "terminal.hpp"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "fd_byte_source.hpp"
#include "key_decoder.hpp"

namespace lexiweft_demo::terminal {

namespace {

// Written before any handler is installed and only read afterwards, so the
// handlers may read them.
termios user_settings{};
termios raw_settings{};
volatile std::sig_atomic_t raw_active = 0;

// Signals that end the process by default: the terminal is put back first.
// SIGABRT is among them because an escaping exception ends in abort().
constexpr int ending_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT};

// Only async-signal-safe calls from here to the handlers' end.
void apply(const termios& settings) noexcept {
  // TCSANOW keeps the keys that were typed ahead.
  while (::tcsetattr(STDIN_FILENO, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
}

void set_action(int signal_number, void (*handler)(int)) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Each handler runs with the others held back, so a stop and an ending
  // signal cannot interleave their changes to the terminal.
  for (const int other : ending_signals) {
    sigaddset(&action.sa_mask, other);
  }
  sigaddset(&action.sa_mask, SIGTSTP);
  sigaddset(&action.sa_mask, SIGCONT);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal_number, &action, nullptr);
}

void raise_with_default_action(int signal_number) noexcept {
  set_action(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  static_cast<void>(::raise(signal_number));
}

extern "C" void restore_and_end(int signal_number) {
  if (raw_active != 0) {
    apply(user_settings);
  }
  raise_with_default_action(signal_number);
}

extern "C" void restore_and_stop(int signal_number) {
  const int saved_errno = errno;
  if (raw_active != 0) {
    apply(user_settings);
  }
  raise_with_default_action(signal_number);
  // Running again: after SIGCONT, or at once when the kernel discarded the
  // stop because no shell is there to continue the process.
  set_action(signal_number, restore_and_stop);
  if (raw_active != 0) {
    apply(raw_settings);
  }
  errno = saved_errno;
}

extern "C" void raw_again(int /*signal_number*/) {
  // The process may have been stopped by SIGSTOP, or the shell may have set
  // its own modes while it was stopped.
  const int saved_errno = errno;
  if (raw_active != 0) {
    apply(raw_settings);
  }
  errno = saved_errno;
}

void restore() noexcept {
  if (raw_active != 0) {
    raw_active = 0;
    apply(user_settings);
  }
}

}  // namespace

raw_mode::raw_mode() noexcept {
  if (::isatty(STDIN_FILENO) == 0 || ::tcgetattr(STDIN_FILENO, &user_settings) != 0) {
    return;
  }
  raw_settings = user_settings;
  // Every key press must reach the program as the bytes the terminal sent:
  // no echo, no line editing, no signals, no flow control, no CR/NL
  // translation or stripping of the eighth bit. Output processing stays, so
  // "\n" still returns the carriage.
  raw_settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw_settings.c_iflag &=
      ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;

  for (const int signal_number : ending_signals) {
    set_action(signal_number, restore_and_end);
  }
  set_action(SIGTSTP, restore_and_stop);
  set_action(SIGCONT, raw_again);
  raw_active = 1;
  apply(raw_settings);
}

raw_mode::~raw_mode() { restore(); }

void clear_screen() { static_cast<void>(std::fputs("\x1b[H\x1b[2J", stdout)); }

int read_key() {
  static_cast<void>(std::fflush(stdout));
  static fd_byte_source input(STDIN_FILENO);
  static key_decoder keyboard(input);
  const int code = keyboard.next_code();
  if (code == key_decoder::end_of_input) {
    end_program();
  }
  return code;
}

void end_program() {
  static_cast<void>(std::fflush(stdout));
  restore();
  std::exit(EXIT_SUCCESS);
}

}  // namespace lexiweft_demo::terminal
