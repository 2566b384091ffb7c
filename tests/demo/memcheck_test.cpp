// SPDX-License-Identifier: MIT
// The whole run of lexiweft-demo under Valgrind's memcheck: no invalid read
// or write, no use of an uninitialised value, and no leak but the split
// array, which the program keeps on purpose until it ends.

#include <sys/wait.h>

#include <csignal>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "named_keys.hpp"
#include "posix_only.hpp"
#include "program_run.hpp"

namespace lexiweft_demo_test {
namespace {

TEST_F(DemoUnderMemcheck, WholeRunLeaksNothingButTheSplitArray) {
  const run_result run = run_program(
      {LEXIWEFT_VALGRIND, "--tool=memcheck", "--error-exitcode=1", "--leak-check=full",
       "--show-leak-kinds=definite,indirect", "--errors-for-leak-kinds=definite,indirect",
       "--track-origins=yes", std::string("--suppressions=") + LEXIWEFT_DEMO_MEMCHECK_SUPPRESSIONS,
       demo_path()},
      letters(page_count), input_kind::pipe, std::chrono::minutes(2));
  ASSERT_FALSE(run.timed_out);
  // Valgrind knows the instructions of the processors of its day. A program
  // built for a newer one (-march=native on an AVX-512 machine) ends with
  // SIGILL at the first instruction that valgrind cannot translate, which
  // says nothing about the program.
  const std::size_t unhandled = run.errors.find("unhandled instruction bytes");
  if (unhandled != std::string::npos && WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGILL) {
    GTEST_SKIP() << "valgrind cannot run this build's instructions: "
                 << run.errors.substr(unhandled, run.errors.find('\n', unhandled) - unhandled);
  }
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
      << describe_status(run.status) << "\n"
      << run.errors;
  EXPECT_EQ(run.output, output_after(page_count));
  EXPECT_NE(run.errors.find("ERROR SUMMARY: 0 errors"), std::string::npos) << run.errors;
  // The suppression must cover the array and its four pieces and nothing
  // more, or it would hide a real leak inside split.
  std::smatch suppressed;
  ASSERT_TRUE(std::regex_search(run.errors, suppressed,
                                std::regex(R"(suppressed: [0-9,]+ bytes in ([0-9,]+) blocks)")))
      << run.errors;
  EXPECT_EQ(suppressed[1], "5") << run.errors;
}

}  // namespace
}  // namespace lexiweft_demo_test
