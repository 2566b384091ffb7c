// SPDX-License-Identifier: MIT
#include "terminal_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "program_run.hpp"

namespace lexiweft_demo_test {

namespace {

// Starts a program on a fresh pseudo-terminal and drives it from the master side. The constructor
// opens the terminal, applies the starting settings and forks; the child becomes the program or,
// for a job, a session leader that forks the program and sends its pid back through a pipe. Output
// read from the master collects in unread_, and the read functions cut from its front what their
// caller asked for. wait_for_end reaps the child and marks it ended, which the destructor relies
// on. Changes through apply must come before read_rest, which closes the slave side.
[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Filled in before the fork, so that the child has its argument and environment arrays ready and
// need not build them.
struct child_setup {
  char* const* argv;
  char* const* envp;
  output_kind output;
  const char* output_file;
  bool sigpipe_ignored;
};

// In a forked child: make `slave` the standard streams and start the
// program. SIGQUIT and the crash signals must not leave core files behind.
[[noreturn]] void exec_program(int slave, const child_setup& setup) {
  // Resource limits survive execve, so a limit set here still holds for the program.
  const rlimit no_core{0, 0};
  static_cast<void>(::setrlimit(RLIMIT_CORE, &no_core));
  ::dup2(slave, STDIN_FILENO);
  ::dup2(slave, STDOUT_FILENO);
  ::dup2(slave, STDERR_FILENO);
  // The three copies keep the terminal open. If `slave` is itself 0, 1 or 2, closing it would take
  // away a standard stream just set up.
  if (slave > STDERR_FILENO) {
    static_cast<void>(::close(slave));
  }
  // Must follow the dup2 calls, which would otherwise put standard output back on the terminal.
  redirect_output(setup.output, setup.sigpipe_ignored, setup.output_file);
  ::execve(setup.argv[0], setup.argv, setup.envp);
  ::_exit(127);
}

// In a forked child: lead a session on `slave` and run the program as one
// of its jobs, in the foreground or not, reporting the program's pid on
// `report`.
[[noreturn]] void lead_job(int slave, int report, const child_setup& setup, bool foreground) {
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  // A job takes the terminal from the background; without this the
  // tcsetpgrp calls would stop the caller.
  static_cast<void>(::signal(SIGTTOU, SIG_IGN));
  const pid_t job = ::fork();
  // Parent and child both set the process group and, if wanted, the foreground group: either may
  // run first after the fork, and neither may go on before the job is in place.
  if (job == 0) {
    ::setpgid(0, 0);
    if (foreground) {
      ::tcsetpgrp(slave, ::getpid());
    }
    // An ignored signal stays ignored across execve. With the default action back, the kernel can
    // stop a background job that changes the settings.
    static_cast<void>(::signal(SIGTTOU, SIG_DFL));
    exec_program(slave, setup);
  }
  ::setpgid(job, job);
  if (foreground) {
    ::tcsetpgrp(slave, job);
  }
  // Sent after the groups are set, so a constructor that has read the pid knows the job is in
  // place.
  if (::write(report, &job, sizeof job) != static_cast<ssize_t>(sizeof job)) {
    ::_exit(126);
  }
  int status = 0;
  // Without WUNTRACED a stopped job does not end this wait, so the leader stays while the job is
  // stopped and continued. A job ended by SIGTERM, signal 15, makes the leader exit with 128 + 15
  // = 143.
  while (::waitpid(job, &status, 0) < 0) {
    if (errno != EINTR) {
      ::_exit(126);
    }
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

terminal_run::terminal_run(const terminal_options& options) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    fail("openpty");
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  if (::tcgetattr(slave_, &initial_) != 0) {
    fail("tcgetattr");
  }
  if (!options.echo) {
    initial_.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  }
  if (options.suspend_key) {
    initial_.c_cc[VSUSP] = *options.suspend_key;
  }
  // Settings go in before the typed-ahead keys because the terminal handles echo and special
  // characters as bytes arrive; keys typed first would still be echoed under the default settings.
  apply(initial_);
  type(options.typed_ahead);

  std::vector<std::string> arguments = options.command.empty() ? demo_command() : options.command;
  std::vector<std::string> environment = child_environment(options.environment);
  const std::vector<char*> argv = pointers_to(arguments);
  const std::vector<char*> envp = pointers_to(environment);
  // Holds bare pointers into argv, envp and options, which all outlive the fork below.
  const child_setup setup{argv.data(), envp.data(), options.output, options.output_file.c_str(),
                          options.sigpipe_ignored};

  int report[2] = {-1, -1};
  const bool as_job =
      options.kind == session_kind::foreground_job || options.kind == session_kind::background_job;
  // Close-on-exec keeps the pipe out of the program; the leader, which does not exec, can still
  // write to it.
  if (as_job && ::pipe2(report, O_CLOEXEC) != 0) {
    fail("pipe2");
  }
  child_ = ::fork();
  if (child_ < 0) {
    fail("fork");
  }
  if (child_ == 0) {
    // exec_program and lead_job do not return, so no case falls into the next and the child does
    // not reach the parent's code below.
    switch (options.kind) {
      case session_kind::controlling:
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        exec_program(slave_, setup);
      case session_kind::input_only:
        // A session of its own, so the test's terminal, if any, stays out.
        ::setsid();
        exec_program(slave_, setup);
      case session_kind::foreground_job:
      case session_kind::background_job:
        lead_job(slave_, report[1], setup, options.kind == session_kind::foreground_job);
    }
  }
  program_ = child_;
  if (as_job) {
    ::close(report[1]);
    // With the parent's write end closed, the read sees end of file if the leader goes away
    // without reporting, instead of blocking; program_ then remains the leader's pid.
    pid_t job = -1;
    if (::read(report[0], &job, sizeof job) == static_cast<ssize_t>(sizeof job)) {
      program_ = job;
    }
    ::close(report[0]);
  }
}

terminal_run::~terminal_run() {
  // Once the child is reaped its pid may be reused, so nothing is signalled after ended_ is set.
  // Otherwise a job and its leader are separate processes and both are killed.
  if (!ended_) {
    ::kill(program_, SIGKILL);
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) {
    ::close(master_);
  }
  if (slave_ >= 0) {
    ::close(slave_);
  }
}

termios terminal_run::settings() const {
  termios now{};
  if (::tcgetattr(slave_ >= 0 ? slave_ : master_, &now) != 0) {
    fail("tcgetattr");
  }
  return now;
}

// Not const, like type(): both change the terminal the object stands for.
// NOLINTNEXTLINE(readability-make-member-function-const)
void terminal_run::apply(const termios& settings) {
  if (::tcsetattr(slave_, TCSANOW, &settings) != 0) {
    fail("tcsetattr");
  }
}

// NOLINTNEXTLINE(readability-make-member-function-const)
void terminal_run::type(std::string_view keys) {
  // A write may take part of the keys; the loop sends the remainder.
  while (!keys.empty()) {
    const ssize_t n = ::write(master_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      fail("write to the terminal");
    }
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

// NOLINTNEXTLINE(readability-make-member-function-const)
void terminal_run::resize(unsigned short rows, unsigned short columns) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  if (::ioctl(master_, TIOCSWINSZ, &size) != 0) {
    fail("TIOCSWINSZ");
  }
}

// Does at most one successful read. The time left is worked out anew after an interruption, so
// signals cannot stretch the timeout.
bool terminal_run::take_shown(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    pollfd request{master_, POLLIN, 0};
    const int ready = ::poll(&request, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    // On Linux the master fails with EIO once the last slave descriptor is closed; this is how
    // read_rest comes to its end.
    if (n <= 0) {
      return false;
    }
    unread_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
}

// Bytes beyond `count` stay for the next call: with "abcde" unread, a count of 3 returns "abc" and
// leaves "de". A count of npos reads until take_shown gives up.
std::string terminal_run::read_shown(std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (unread_.size() < count && take_shown(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       deadline - std::chrono::steady_clock::now()))) {
  }
  std::string shown = unread_.substr(0, count);
  unread_.erase(0, shown.size());
  return shown;
}

std::string terminal_run::read_until(std::string_view marker, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Searches the whole of unread_ after each read, so a marker split between two reads is still
  // found. For "xxENDyy" and marker "END", found is 2 and end is 5: "xxEND" is returned and "yy"
  // kept.
  while (unread_.find(marker) == std::string::npos &&
         take_shown(std::chrono::duration_cast<std::chrono::milliseconds>(
             deadline - std::chrono::steady_clock::now()))) {
  }
  const std::size_t found = unread_.find(marker);
  const std::size_t end = found == std::string::npos ? unread_.size() : found + marker.size();
  std::string shown = unread_.substr(0, end);
  unread_.erase(0, end);
  return shown;
}

// Polls every 2 ms, looking at the child before the clock, so even a zero timeout notices one that
// has ended. After a status has been returned, another call would throw, as the child is already
// reaped.
std::optional<int> terminal_run::wait_for_end(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == child_) {
      ended_ = true;
      return status;
    }
    if (done < 0 && errno != EINTR) {
      fail("waitpid");
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string terminal_run::read_some(std::chrono::milliseconds timeout) {
  if (unread_.empty()) {
    take_shown(timeout);
  }
  std::string shown;
  shown.swap(unread_);
  return shown;
}

std::string terminal_run::read_rest() {
  // Once no process holds the slave side, the master reads what is left and
  // then fails, so nothing can be missed and nothing waited for.
  ::close(slave_);
  slave_ = -1;
  return read_shown(std::string::npos);
}

void terminal_run::hang_up() {
  ::close(master_);
  master_ = -1;
}

// Goes field by field because padding bytes in the structure could differ between equal settings.
bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}
}  // namespace lexiweft_demo_test
