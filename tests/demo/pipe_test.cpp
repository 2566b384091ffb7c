// SPDX-License-Identifier: MIT
// lexiweft-demo with its keys on a pipe: the bytes it writes, page by page,
// and how it ends.

#include <sys/wait.h>

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "named_keys.hpp"
#include "program_run.hpp"

namespace lexiweft_demo_test {
namespace {

// Starts the demo as a fresh child process for each case, feeds it keys on standard input and
// compares its output byte for byte, along with its standard error and wait status. Most tests go
// through run_demo and expect_ended_well; those that need another output, environment or argument
// list call run_program themselves. The yardstick is output_after(n), the output of a run that
// ended after n keys. Cases of a loop share no process, and SCOPED_TRACE tells which one failed.
run_result run_demo(std::string_view keys, input_kind kind = input_kind::pipe) {
  return run_program(demo_command(), keys, kind);
}

// EXPECT rather than ASSERT, so that a bad run reports each finding and the caller still compares
// the output. A message on standard error fails the run even when its status is 0.
void expect_ended_well(const run_result& run) {
  EXPECT_FALSE(run.timed_out);
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << describe_end(run);
  EXPECT_EQ(run.errors, "");
}

// The view's length counts, not a terminator, so the NUL of Ctrl+Space is repeated like any other
// byte.
std::string repeated(std::string_view key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) {
    keys += key;
  }
  return keys;
}

TEST(DemoThroughPipe, AKeyForEachPageShowsEveryPageAndEndsTheRun) {
  const run_result run = run_demo(letters(page_count));
  expect_ended_well(run);
  EXPECT_EQ(run.output, output_after(page_count));
}

TEST(DemoThroughPipe, KeysAfterTheLastPauseAreNotRead) {
  // A dozen keys more than a whole run takes.
  const run_result run = run_demo(letters(page_count + 12));
  expect_ended_well(run);
  EXPECT_EQ(run.output, output_after(page_count));
}

TEST(DemoThroughPipe, EachKindOfKeyMovesOnExactlyOnePage) {
  // The keys stand back to back with nothing between them, so the program must also find where one
  // sequence ends and the next begins: a row of Escapes has to count as one key each.
  for (const named_key& key : every_kind_of_key) {
    SCOPED_TRACE(key.name);
    // A key fewer than the pages leaves the program at the last pause; a
    // key taken for two would end the run early, a key taken for none would
    // stop short.
    const run_result stopped = run_demo(repeated(key.bytes, page_count - 1));
    expect_ended_well(stopped);
    EXPECT_EQ(stopped.output, output_after(page_count - 1));
    const run_result whole = run_demo(repeated(key.bytes, page_count));
    expect_ended_well(whole);
    EXPECT_EQ(whole.output, output_after(page_count));
  }
}

TEST(DemoThroughPipe, CtrlCEndsTheRunAtThePauseWhereItIsPressed) {
  for (int pause = 0; pause < page_count; ++pause) {
    SCOPED_TRACE("Ctrl-C after " + std::to_string(pause) + " keys");
    // With `pause` 2 the input is "kk", Ctrl-C, "zzz", and the output must be that of two keys;
    // the z's would show more pages if the run went on. The letter after \x03 must not be a
    // hexadecimal digit, or the compiler would take it into the escape.
    const run_result run = run_demo(std::string(static_cast<std::size_t>(pause), 'k') + "\x03zzz");
    expect_ended_well(run);
    EXPECT_EQ(run.output, output_after(pause));
  }
}

TEST(DemoThroughPipe, EndOfInputEndsTheRunLikeCtrlC) {
  // Stops short of page_count, because with a key for each pause the run ends by itself and the
  // end of input would show nothing.
  for (int keys = 0; keys < page_count; ++keys) {
    SCOPED_TRACE(std::to_string(keys) + " keys, then end of input");
    const run_result run = run_demo(std::string(static_cast<std::size_t>(keys), 'k'));
    expect_ended_well(run);
    EXPECT_EQ(run.output, output_after(keys));
  }
}

TEST(DemoThroughPipe, SequenceCutShortByEndOfInputIsOneKey) {
  const std::string_view cut[] = {"\x1b[", "\x1b[1;5", "\x1bO", "\xe2\x82", "\xf0\x9f\x98"};
  for (const std::string_view tail : cut) {
    SCOPED_TRACE(::testing::PrintToString(std::string(tail)));
    const run_result run = run_demo("abc" + std::string(tail));
    expect_ended_well(run);
    // Three letters and one key for the whole tail, whatever its length: the three bytes
    // "\xf0\x9f\x98" must neither count three times nor be dropped.
    EXPECT_EQ(run.output, output_after(4));
  }
}

TEST(DemoThroughPipe, NonBlockingInputIsWaitedFor) {
  // On such a pipe a read that finds nothing yet fails with EAGAIN, which the program must take
  // neither for the end of input nor for a read error.
  const run_result run = run_demo(letters(page_count), input_kind::non_blocking_pipe);
  expect_ended_well(run);
  EXPECT_EQ(run.output, output_after(page_count));
}

TEST(DemoThroughPipe, InputThatCannotBeReadEndsTheRunWithAReadError) {
  struct input_case {
    const char* name;
    input_kind input;
    const char* message;
  };
  const input_case cases[] = {
      {"closed", input_kind::closed, "lexiweft-demo: read error: Bad file descriptor\n"},
      {"a directory", input_kind::directory, "lexiweft-demo: read error: Is a directory\n"},
  };
  for (const input_case& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result run = run_demo("", c.input);
    EXPECT_FALSE(run.timed_out);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1)
        << describe_status(run.status);
    EXPECT_EQ(run.output, output_after(0)) << "the title page comes before the first read";
    if (testing_windows_build()) {
      // Wine hands the Windows build a standard input of its own making,
      // which fails for a reason of its own.
      const std::string start = "lexiweft-demo: read error: ";
      EXPECT_EQ(run.errors.substr(0, start.size()), start) << run.errors;
      // The message is a single line: its first newline is also its last byte. Empty text would
      // pass here, both sides being npos, but has already failed the check above.
      EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    } else {
      EXPECT_EQ(run.errors, c.message);
    }
  }
}

TEST(DemoThroughPipe, FirstFailedWriteEndsTheRunWithAWriteError) {
  struct output_case {
    const char* name;
    output_kind output;
    // Matters only for the broken pipe, where the default action would kill the program before it
    // could report the error.
    bool sigpipe_ignored;
    const char* message;
  };
  const output_case cases[] = {
      {"/dev/full", output_kind::full_device, false,
       "lexiweft-demo: write error: No space left on device\n"},
      {"closed", output_kind::closed, false, "lexiweft-demo: write error: Bad file descriptor\n"},
      {"broken pipe, SIGPIPE ignored", output_kind::broken_pipe, true,
       "lexiweft-demo: write error: Broken pipe\n"},
  };
  for (const output_case& c : cases) {
    SCOPED_TRACE(c.name);
    run_options options;
    options.output = c.output;
    options.sigpipe_ignored = c.sigpipe_ignored;
    // Keys enough for the whole run: a program that went on after the
    // failure would read them all and end with status 0.
    const run_result run = run_program(demo_command(), repeated("k", page_count), options);
    EXPECT_FALSE(run.timed_out);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1)
        << describe_status(run.status);
    EXPECT_EQ(run.errors, c.message);
  }
}

TEST(DemoThroughPipe, BrokenPipeWithSigpipeAtItsDefaultEndsTheRunBySigpipe) {
  if (testing_windows_build()) {
    GTEST_SKIP() << "POSIX only: Windows has no SIGPIPE, and a broken pipe is the write error "
                    "of FirstFailedWriteEndsTheRunWithAWriteError";
  }
  run_options options;
  options.output = output_kind::broken_pipe;
  const run_result run = run_program(demo_command(), repeated("k", page_count), options);
  EXPECT_FALSE(run.timed_out);
  // The signal ends the program inside the write, so there is no exit status to look at and no
  // message on standard error.
  EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGPIPE)
      << describe_status(run.status);
  EXPECT_EQ(run.errors, "");
}

TEST(DemoThroughPipe, PipedOutputKeepsItsBytesWhateverTheLocale) {
  for (const char* locale : {"LC_ALL=C", "LC_ALL=C.UTF-8", "LANG=C.UTF-8", "LC_CTYPE=C.UTF-8"}) {
    SCOPED_TRACE(locale);
    run_options options;
    // child_environment drops the caller's own locale variables, so this entry is the only locale
    // setting the program sees.
    options.environment = {locale};
    const run_result run = run_program(demo_command(), repeated("k", page_count), options);
    expect_ended_well(run);
    EXPECT_EQ(run.output, output_after(page_count));
  }
}

TEST(DemoThroughPipe, OptionsAreAnsweredWithoutReadingAKey) {
  struct option_case {
    std::vector<std::string> arguments;
    int status;
    std::string output;
    std::string errors;
  };
  const std::string usage_text(testing_windows_build() ? windows_usage : usage);
  // Usage that was asked for goes to standard output with status 0; after a mistake it follows the
  // message on standard error with status 2. A second argument is refused before the first is
  // answered, hence the empty output: a known option there is "unexpected", an unknown one
  // "unrecognized".
  const option_case cases[] = {
      {{"--help"}, 0, usage_text, ""},
      {{"--version"}, 0, version_line(), ""},
      {{"--bogus"}, 2, "", "lexiweft-demo: unrecognized option '--bogus'\n" + usage_text},
      {{"-h"}, 0, usage_text, ""},
      {{"-H"}, 2, "", "lexiweft-demo: unrecognized option '-H'\n" + usage_text},
      {{"-help"}, 2, "", "lexiweft-demo: unrecognized option '-help'\n" + usage_text},
      {{"--"}, 2, "", "lexiweft-demo: unrecognized option '--'\n" + usage_text},
      {{"page"}, 2, "", "lexiweft-demo: unexpected argument 'page'\n" + usage_text},
      {{"-"}, 2, "", "lexiweft-demo: unexpected argument '-'\n" + usage_text},
      {{""}, 2, "", "lexiweft-demo: unexpected argument ''\n" + usage_text},
      {{"--help", "--version"},
       2,
       "",
       "lexiweft-demo: unexpected argument '--version'\n" + usage_text},
      {{"-h", "--help"}, 2, "", "lexiweft-demo: unexpected argument '--help'\n" + usage_text},
      {{"-h", "page"}, 2, "", "lexiweft-demo: unexpected argument 'page'\n" + usage_text},
      {{"--version", "--bogus"},
       2,
       "",
       "lexiweft-demo: unrecognized option '--bogus'\n" + usage_text},
  };
  for (const option_case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // The three keys would move the run on if it started, and its pages would then show up in the
    // output.
    const run_result run = run_program(demo_command(c.arguments), "abc");
    EXPECT_FALSE(run.timed_out);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == c.status)
        << describe_status(run.status);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, c.errors);
  }
}

TEST(DemoThroughPipe, AnAnswerThatCannotBeWrittenIsAWriteError) {
  for (const char* option : {"-h", "--help", "--version"}) {
    SCOPED_TRACE(option);
    run_options options;
    // Opening /dev/full succeeds and only writing to it fails, so the program has to notice the
    // failure when its text is written out.
    options.output = output_kind::full_device;
    const run_result run = run_program(demo_command({option}), "", options);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1)
        << describe_status(run.status);
    EXPECT_EQ(run.errors, "lexiweft-demo: write error: No space left on device\n");
  }
}

}  // namespace
}  // namespace lexiweft_demo_test
