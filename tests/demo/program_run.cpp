// SPDX-License-Identifier: MIT
#include "program_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace lexiweft_demo_test {

namespace {

// Runs a program as a child process with a chosen input, output and environment, and collects what
// it writes and how it ends. run_program prepares the arguments and environment, forks, then feeds
// the input and drains both outputs in one poll loop before it waits for the child. demo_command
// and child_environment supply the command line and the variables, while process_state and
// children_of look processes up in /proc. fail turns errno into an exception, so it must directly
// follow the call that failed.
[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Owns both ends of a pipe. An end closed early becomes -1, so the destructor cannot close a
// number that has since been given to another file; copying is ruled out for the same reason.
struct pipe_pair {
  int read_end = -1;
  int write_end = -1;
  pipe_pair() {
    int fds[2];
    // The flag closes these descriptors at execve, while the copies made by dup2 stay open.
    // Otherwise the child would hold the write end of its own input and never see it end.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      fail("pipe2");
    }
    read_end = fds[0];
    write_end = fds[1];
  }
  pipe_pair(const pipe_pair&) = delete;
  pipe_pair& operator=(const pipe_pair&) = delete;
  pipe_pair(pipe_pair&&) = delete;
  pipe_pair& operator=(pipe_pair&&) = delete;
  ~pipe_pair() {
    close_read();
    close_write();
  }
  void close_read() {
    if (read_end >= 0) {
      ::close(read_end);
      read_end = -1;
    }
  }
  void close_write() {
    if (write_end >= 0) {
      ::close(write_end);
      write_end = -1;
    }
  }
};

void set_non_blocking(int fd) {
  // The flag belongs to the open pipe end, not to the descriptor, so the child finds it on its
  // standard input after fork and dup2.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    fail("fcntl");
  }
}

}  // namespace

const char* demo_path() { return LEXIWEFT_DEMO_PATH; }

namespace {

// The words, separated by blanks, of the environment variable `name`.
std::vector<std::string> words_of(const char* name) {
  const char* const variable = std::getenv(name);
  std::istringstream words(variable != nullptr ? variable : "");
  std::vector<std::string> found;
  for (std::string word; words >> word;) {
    found.push_back(word);
  }
  return found;
}

std::vector<std::string> windows_command() { return words_of("LEXIWEFT_DEMO_WINDOWS_COMMAND"); }

}  // namespace

std::vector<std::string> demo_command(const std::vector<std::string>& arguments) {
  // The Windows command replaces emulator and path together. Otherwise an emulator "/opt/emu -q"
  // and the argument "-h" give "/opt/emu", "-q", demo_path(), "-h". The first word must be a path,
  // since execve does not search PATH.
  std::vector<std::string> command = windows_command();
  if (command.empty()) {
    command = words_of("LEXIWEFT_DEMO_EMULATOR");
    command.emplace_back(demo_path());
  }
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

bool testing_windows_build() { return !windows_command().empty(); }

// The pointers lead into `strings`, which must outlive them unchanged. The null at the end is what
// execve stops at.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) {
    pointers.push_back(s.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

namespace {

std::string_view name_of(std::string_view entry) { return entry.substr(0, entry.find('=')); }

bool names_the_locale(std::string_view name) {
  return name == "LANG" || name == "LANGUAGE" || name.substr(0, 3) == "LC_";
}

void set_variable(std::vector<std::string>& environment, const std::string& entry) {
  const std::string_view name = name_of(entry);
  for (std::string& existing : environment) {
    if (name_of(existing) == name) {
      existing = entry;
      return;
    }
  }
  environment.push_back(entry);
}

}  // namespace

// Later steps win: inherited variables without the locale, then LSAN_OPTIONS, then `overrides`,
// which may bring a locale back or replace LSAN_OPTIONS.
std::vector<std::string> child_environment(const std::vector<std::string>& overrides) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!names_the_locale(name_of(*entry))) {
      environment.emplace_back(*entry);
    }
  }
  set_variable(environment, "LSAN_OPTIONS=suppressions=" LEXIWEFT_DEMO_LSAN_SUPPRESSIONS
                            ":print_suppressions=0");
  for (const std::string& entry : overrides) {
    set_variable(environment, entry);
  }
  return environment;
}

void redirect_output(output_kind output, bool sigpipe_ignored, const char* file) {
  // An ignored signal stays ignored across fork and execve, and run_program ignores SIGPIPE in the
  // parent, so the default has to be set again explicitly.
  static_cast<void>(::signal(SIGPIPE, sigpipe_ignored ? SIG_IGN : SIG_DFL));
  switch (output) {
    case output_kind::captured:
      break;
    case output_kind::full_device: {
      const int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, STDOUT_FILENO);
      ::close(full);
      break;
    }
    case output_kind::closed:
      ::close(STDOUT_FILENO);
      break;
    case output_kind::broken_pipe: {
      // With its only read end closed, the first write to this pipe raises SIGPIPE or, if that is
      // ignored, fails with EPIPE.
      int ends[2];
      if (::pipe(ends) == 0) {
        ::close(ends[0]);
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[1]);
      }
      break;
    }
    case output_kind::file: {
      const int opened = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(opened, STDOUT_FILENO);
      ::close(opened);
      break;
    }
  }
}

run_result run_program(const std::vector<std::string>& command, std::string_view input,
                       input_kind kind, std::chrono::milliseconds timeout) {
  run_options options;
  options.input = kind;
  options.timeout = timeout;
  return run_program(command, input, options);
}

run_result run_program(const std::vector<std::string>& command, std::string_view input,
                       const run_options& options) {
  // The program may end before it has read all its input.
  static_cast<void>(::signal(SIGPIPE, SIG_IGN));

  // Built before the fork, so that the child need not allocate memory between fork and execve,
  // where a lock held by another thread would never be released.
  std::vector<std::string> arguments = command;
  std::vector<std::string> environment = child_environment(options.environment);
  const std::vector<char*> argv = pointers_to(arguments);
  const std::vector<char*> envp = pointers_to(environment);

  pipe_pair to_child;
  pipe_pair from_child;
  pipe_pair errors_from_child;
  if (options.input == input_kind::non_blocking_pipe) {
    set_non_blocking(to_child.read_end);
  }

  const pid_t child = ::fork();
  if (child < 0) {
    fail("fork");
  }
  if (child == 0) {
    if (options.input == input_kind::closed) {
      ::close(STDIN_FILENO);
    } else if (options.input == input_kind::directory) {
      const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
      ::dup2(directory, STDIN_FILENO);
      ::close(directory);
    } else {
      ::dup2(to_child.read_end, STDIN_FILENO);
    }
    ::dup2(from_child.write_end, STDOUT_FILENO);
    ::dup2(errors_from_child.write_end, STDERR_FILENO);
    // Must come after standard output is joined to the pipe, because it replaces that descriptor
    // unless the output is captured.
    redirect_output(options.output, options.sigpipe_ignored, nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  // While the parent held a write end of the outputs, the reads below would never reach end of
  // file.
  to_child.close_read();
  from_child.close_write();
  errors_from_child.close_write();
  // A blocking write of more than the pipe holds could wait for a child that is itself waiting for
  // its output to be read.
  set_non_blocking(to_child.write_end);

  run_result result;
  std::size_t written = 0;
  if (input.empty()) {
    to_child.close_write();
  }
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  while (from_child.read_end >= 0 || errors_from_child.read_end >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Also keeps the timeout given to poll above zero; a negative one would wait without limit.
    if (left.count() <= 0) {
      result.timed_out = true;
      break;
    }
    // poll skips entries whose descriptor is negative and clears their revents, so ends already
    // closed need no special case.
    pollfd fds[3] = {{from_child.read_end, POLLIN, 0},
                     {errors_from_child.read_end, POLLIN, 0},
                     {to_child.write_end, POLLOUT, 0}};
    if (::poll(fds, 3, static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail("poll");
    }
    if (fds[2].revents != 0) {
      const ssize_t n = ::write(to_child.write_end, input.data() + written, input.size() - written);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
      }
      // EAGAIN and EINTR leave the end open for another round. Of 10 bytes with 4 taken, the next
      // write offers the other 6; closing after the last one gives the child its end of input.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
        to_child.close_write();
      }
    }
    for (int i = 0; i < 2; ++i) {
      // A hang-up counts as an event too: the bytes left in the pipe are read first, and only then
      // does read return 0 and close the end.
      if (fds[i].revents == 0) {
        continue;
      }
      pipe_pair& source = i == 0 ? from_child : errors_from_child;
      char buffer[4096];
      const ssize_t n = ::read(source.read_end, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.output : result.errors).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        source.close_read();
      }
    }
  }
  if (result.timed_out) {
    ::kill(child, SIGKILL);
  }
  while (::waitpid(child, &result.status, 0) < 0) {
    if (errno != EINTR) {
      fail("waitpid");
    }
  }
  return result;
}

char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name in parentheses may hold blanks; the state follows it.
  const std::size_t close = line.rfind(')');
  // In "42 (a b) T 1" the last ')' is at 7 and the state at 9. The last one is sought because the
  // name may contain ')' itself. A process that is gone leaves the line empty and gives '?'.
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // After the command name in parentheses: the state, then the parent.
    const std::size_t close = line.rfind(')');
    // The process may have ended since the directory was listed.
    if (close == std::string::npos) {
      continue;
    }
    std::istringstream fields(line.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    // Only direct children match, including ended ones whose status has not been collected.
    if (fields >> state >> parent && parent == pid) {
      children.push_back(static_cast<pid_t>(std::stol(name)));
    }
  }
  return children;
}

std::string describe_status(int status) {
  if (WIFEXITED(status)) {
    return "exit status " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
           ::strsignal(WTERMSIG(status)) + ")";
  }
  return "status " + std::to_string(status);
}

std::string describe_end(const run_result& run) {
  return describe_status(run.status) + ", after " + std::to_string(run.output.size()) +
         " bytes of output and " + std::to_string(run.errors.size()) + " of standard error:\n" +
         run.errors;
}

}  // namespace lexiweft_demo_test
