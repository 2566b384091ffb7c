// SPDX-License-Identifier: MIT
// The console on POSIX systems: a terminal driven through termios, the
// signals that end or stop the process, job control, the window's changes
// of size, and standard input and output as file descriptors.

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fd_byte_source.hpp"
#include "key_decoder.hpp"
#include "page_output.hpp"
#include "screen_form.hpp"
#include "terminal.hpp"
#include "terminal_platform.hpp"

namespace lexiweft_demo::terminal {

namespace {

constexpr int ctrl_c = 3;

// What raw mode turns off. Every key press must reach the program as the
// bytes the terminal sent: no echo, no line editing, no signals, no flow
// control, no CR/NL translation or stripping of the eighth bit. Output
// processing stays, so "\n" still returns the carriage.
constexpr tcflag_t raw_off_local = ECHO | ECHONL | ICANON | ISIG | IEXTEN;
constexpr tcflag_t raw_off_input = IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK;

// ---- Shared with the signal handlers ----

// Written before any handler is installed and only read afterwards.
termios user_settings{};
termios raw_settings{};
int wake_pipe_read = -1;
int wake_pipe_write = -1;

// Set before raw mode is applied and cleared only once the user's settings
// are back, so that whatever instant a signal comes, its handler knows the
// terminal may be raw.
volatile std::sig_atomic_t raw_may_be_on = 0;
// Set when the process runs again after a stop, for the main flow to take
// the terminal back; and after a stop that gave the terminal back, or a
// change of the window's size, to draw the page again.
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t page_to_redraw = 0;

// ---- Only async-signal-safe calls from here to the end of the handlers ----

void apply(const termios& settings) noexcept {
  // TCSANOW keeps the keys that were typed ahead.
  while (::tcsetattr(STDIN_FILENO, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
}

// Whether the terminal is in raw mode as this program sets it. Continued in
// the background, the program finds the shell's settings there instead,
// which are not its to change.
bool terminal_is_raw() noexcept {
  termios now{};
  return ::tcgetattr(STDIN_FILENO, &now) == 0 && (now.c_lflag & raw_off_local) == 0 &&
         (now.c_iflag & raw_off_input) == 0;
}

// Every handler runs with SIGTTOU blocked, so that this goes through at
// once even in the background instead of stopping the process.
void restore_in_handler() noexcept {
  if (raw_may_be_on != 0 && terminal_is_raw()) {
    apply(user_settings);
  }
}

// Only an interrupted write is tried again: a full pipe already holds a
// wake-up, and without the pipe the main flow notices at the next key.
void wake_main_flow() noexcept {
  const char byte = 0;
  while (::write(wake_pipe_write, &byte, 1) < 0 && errno == EINTR) {
  }
}

void set_action(int signal_number, void (*handler)(int), const sigset_t& blocked) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = blocked;
  action.sa_flags = SA_RESTART;
  static_cast<void>(::sigaction(signal_number, &action, nullptr));
}

sigset_t only(int signal_number) noexcept {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  return set;
}

// Raises `signal_number` with its default action: ends or stops the
// process, which is what its sender and the shell expect to see.
void raise_with_default_action(int signal_number) noexcept {
  set_action(signal_number, SIG_DFL, only(signal_number));
  const sigset_t unblocked = only(signal_number);
  ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  static_cast<void>(::raise(signal_number));
}

extern "C" void restore_and_end(int signal_number) {
  restore_in_handler();
  raise_with_default_action(signal_number);
}

extern "C" void restore_and_stop(int signal_number) {
  const int saved_errno = errno;
  restore_in_handler();
  raise_with_default_action(signal_number);
  // Running again: after SIGCONT, or at once when the kernel discarded the
  // stop because no shell is there to continue the process. Taking the
  // terminal back is left to the main flow: in the background that has to
  // wait for the foreground, and a handler must not wait.
  set_action(signal_number, restore_and_stop, only(SIGTTOU));
  page_to_redraw = 1;
  continued = 1;
  wake_main_flow();
  errno = saved_errno;
}

extern "C" void note_continued(int /*signal_number*/) {
  // The process may have been stopped by SIGSTOP, or the shell may have set
  // its own modes while it was stopped.
  const int saved_errno = errno;
  continued = 1;
  wake_main_flow();
  errno = saved_errno;
}

extern "C" void note_resized(int /*signal_number*/) {
  // The terminal may have wrapped, cut or scrolled the page to fit its new
  // size: full-screen programs draw theirs anew.
  const int saved_errno = errno;
  page_to_redraw = 1;
  wake_main_flow();
  errno = saved_errno;
}

// ---- Handlers end here ----

// Signals whose default action ends the process: the terminal is put back
// first. SIGABRT is among them because an escaping exception ends in
// abort().
constexpr int ending_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGXFSZ, SIGSYS,
#if defined(SIGPOLL)
    SIGPOLL,
#endif
#if defined(SIGEMT)
    SIGEMT,
#endif
#if defined(__linux__)
    SIGSTKFLT, SIGPWR,
#endif
};

bool ignored_from_the_start(int signal_number) noexcept {
  struct sigaction current {};
  return ::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// A signal that the program was started with ignored stays ignored, as
// nohup and the shell's background jobs rely on.
void handle_unless_ignored(int signal_number, void (*handler)(int), const sigset_t& blocked) {
  if (!ignored_from_the_start(signal_number)) {
    set_action(signal_number, handler, blocked);
  }
}

void install_handlers() noexcept {
  sigset_t everything;
  sigfillset(&everything);
  for (const int signal_number : ending_signals) {
    handle_unless_ignored(signal_number, restore_and_end, everything);
  }
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    handle_unless_ignored(signal_number, restore_and_end, everything);
  }
#endif
  handle_unless_ignored(SIGTSTP, restore_and_stop, only(SIGTTOU));
  set_action(SIGCONT, note_continued, only(SIGTTOU));
  set_action(SIGWINCH, note_resized, only(SIGTTOU));
}

// A pipe end that a closed standard stream would otherwise have taken,
// moved out of its way; -1 if that fails.
int above_standard_streams(int fd) noexcept {
  if (fd > STDERR_FILENO) {
    return fd;
  }
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  static_cast<void>(::close(fd));
  return moved;
}

// The handlers wake the wait for a key through this pipe. Without it the
// program still works; it only notices a continue at the next key.
void open_wake_pipe() noexcept {
  int ends[2] = {-1, -1};
  if (::pipe(ends) != 0) {
    return;
  }
  for (int& end : ends) {
    end = above_standard_streams(end);
    if (end >= 0) {
      static_cast<void>(::fcntl(end, F_SETFD, FD_CLOEXEC));
      static_cast<void>(::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK));
    }
  }
  wake_pipe_read = ends[0];
  wake_pipe_write = ends[1];
}

std::string_view variable(const char* name) noexcept {
  const char* const value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The library's character functions work in the C locale, so the locale of
// the environment is taken only to read its character set.
screen_form form_of_terminal() {
  const char* const current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  std::optional<std::string> loaded_codeset;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* const codeset = ::nl_langinfo(CODESET);
    loaded_codeset = codeset != nullptr ? codeset : "";
  }
  static_cast<void>(std::setlocale(LC_CTYPE, saved.c_str()));
  return terminal_screen_form(loaded_codeset, variable("LC_ALL"), variable("LC_CTYPE"),
                              variable("LANG"));
}

// ---- The main flow ----

bool raw_wanted = false;
bool output_on_terminal = false;
cc_t suspend_key = _POSIX_VDISABLE;
std::optional<fd_byte_source> input;
std::optional<key_decoder> keyboard;

void enter_raw() noexcept {
  raw_may_be_on = 1;
  // A job in the background is stopped here by SIGTTOU until it is in the
  // foreground again: only the foreground job changes the settings.
  apply(raw_settings);
}

// What the handlers left for the main flow to do.
void catch_up_on_signals() noexcept {
  if (continued != 0) {
    continued = 0;
    if (raw_wanted) {
      enter_raw();
    }
  }
  if (page_to_redraw != 0) {
    page_to_redraw = 0;
    // The shell wrote on the screen while the program was stopped, or the
    // window changed its size; a file or a pipe has nothing to mend.
    if (output_on_terminal) {
      output.redraw();
      send_unsent();
    }
  }
}

bool is_suspend_key(int code) noexcept {
  return raw_wanted && suspend_key != _POSIX_VDISABLE && suspend_key != ctrl_c &&
         code == suspend_key;
}

void suspend() noexcept {
  // As the terminal itself does with its suspend character: the whole
  // foreground job stops.
  static_cast<void>(::kill(0, SIGTSTP));
  catch_up_on_signals();
}

}  // namespace

// ---- The hooks of the shared part ----

void platform::leave_raw() noexcept {
  if (raw_wanted) {
    apply(user_settings);
    raw_may_be_on = 0;
    raw_wanted = false;
  }
}

void platform::write_out(std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Standard output shared in non-blocking mode: wait for room.
      pollfd request{STDOUT_FILENO, POLLOUT, 0};
      static_cast<void>(::poll(&request, 1, -1));
    } else {
      end_with_error("write error", std::strerror(written < 0 ? errno : EIO));
    }
  }
}

void platform::end_if_read_failed() noexcept {
  if (input->error() != 0) {
    end_with_error("read error", std::strerror(input->error()));
  }
}

const char* const keys_usage =
    "  any key   the next page\n"
    "  Ctrl-C    end the demonstration\n"
    "  Ctrl-Z    suspend it (the terminal's suspend key); fg resumes it\n";

void prepare_standard_streams() noexcept {
  // A POSIX stream always carries bytes as they are.
}

session::session() noexcept {
  output_on_terminal = ::isatty(STDOUT_FILENO) != 0;
  output = page_output(clear_sequence,
                       output_on_terminal ? form_of_terminal() : screen_form::page_bytes);
  if (::isatty(STDIN_FILENO) == 0 || ::tcgetattr(STDIN_FILENO, &user_settings) != 0) {
    input.emplace(STDIN_FILENO);
    keyboard.emplace(*input);
    return;
  }
  raw_settings = user_settings;
  raw_settings.c_lflag &= ~raw_off_local;
  raw_settings.c_iflag &= ~raw_off_input;
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;
  suspend_key = user_settings.c_cc[VSUSP];
  open_wake_pipe();
  input.emplace(STDIN_FILENO, wake_pipe_read, catch_up_on_signals);
  keyboard.emplace(*input);

  install_handlers();
  raw_wanted = true;
  enter_raw();
}

int read_key() {
  // Set after a 0: the next code is the second code of the same key.
  static bool second_code_due = false;
  for (;;) {
    catch_up_on_signals();
    send_unsent();
    const int code = next_code_or_end(*keyboard);
    const bool second_code = second_code_due;
    second_code_due = !second_code && code == 0;
    if (!second_code && is_suspend_key(code)) {
      suspend();
      continue;
    }
    return code;
  }
}

}  // namespace lexiweft_demo::terminal
