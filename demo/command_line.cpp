// SPDX-License-Identifier: MIT
#include "command_line.hpp"

#include <lexiweft/string.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "terminal.hpp"

namespace lexiweft_demo {

namespace {

// Answers the command line before any page is shown. No arguments gives an empty optional, and
// anything else gives an exit status: success for help or version, 1 if that answer could not be
// written, and 2 for arguments that are refused. Answers go to stdout and complaints to stderr.
constexpr int usage_error = 2;

bool asks_for_help(std::string_view argument) { return argument == "-h" || argument == "--help"; }

// The usage text is in two parts so that put_usage can place the terminal's own key list between
// them.
constexpr const char* usage_before_keys =
    "Usage: lexiweft-demo [-h | --help | --version]\n"
    "Shows the lexiweft::string library at work, one page at a time.\n"
    "\n"
    "Keys:\n";
constexpr const char* usage_after_keys =
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n";

void put_usage(std::FILE* stream) {
  for (const char* part : {usage_before_keys, terminal::keys_usage, usage_after_keys}) {
    static_cast<void>(std::fputs(part, stream));
  }
}

// The status to leave with once `stream` has had its answer: `status`, or
// 1 when the answer could not be written.
int written_or_failed(std::FILE* stream, int status) {
  // Output may still sit in the buffer, so a full disk can show up only at the flush; ferror also
  // catches a write that failed earlier.
  if (std::fflush(stream) == 0 && std::ferror(stream) == 0) {
    return status;
  }
  // Saved at once, since later library calls may overwrite errno.
  const int error_number = errno;
  static_cast<void>(
      std::fprintf(stderr, "lexiweft-demo: write error: %s\n", std::strerror(error_number)));
  return EXIT_FAILURE;
}

int refuse(const char* complaint, const char* argument) {
  static_cast<void>(std::fprintf(stderr, "lexiweft-demo: %s '%s'\n", complaint, argument));
  put_usage(stderr);
  return usage_error;
}

}  // namespace

std::optional<int> answer_command_line(int argc, const char* const* argv) {
  if (argc <= 1) {
    return std::nullopt;
  }
  const std::string_view first = argv[1];
  if (argc == 2 && asks_for_help(first)) {
    put_usage(stdout);
    return written_or_failed(stdout, EXIT_SUCCESS);
  }
  if (argc == 2 && first == "--version") {
    static_cast<void>(std::printf("lexiweft-demo %d.%d.%d\n", LEXIWEFT_VERSION_MAJOR,
                                  LEXIWEFT_VERSION_MINOR, LEXIWEFT_VERSION_PATCH));
    return written_or_failed(stdout, EXIT_SUCCESS);
  }
  // The first argument that is not an option named; or, when both are, the
  // second, since only one is taken.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!asks_for_help(argument) && argument != "--version") {
      // A lone "-" or an empty argument counts as an unexpected argument, while "-x" is an
      // unrecognized option.
      const bool option_like = argument.size() > 1 && argument[0] == '-';
      return refuse(option_like ? "unrecognized option" : "unexpected argument", argv[i]);
    }
  }
  // Reached only with two or more arguments, all of them known options, so argv[2] exists: "--help
  // --version" is refused at "--version".
  return refuse("unexpected argument", argv[2]);
}

}  // namespace lexiweft_demo
