// SPDX-License-Identifier: MIT
// The fixture of the tests of what only POSIX has: signals, job control,
// termios, memcheck. Against the Windows build they are skipped, saying why.

#ifndef LEXIWEFT_DEMO_TEST_POSIX_ONLY_HPP
#define LEXIWEFT_DEMO_TEST_POSIX_ONLY_HPP

#include <gtest/gtest.h>

#include "program_run.hpp"

namespace lexiweft_demo_test {

class posix_only_test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_windows_build()) {
      GTEST_SKIP() << "POSIX only (signals, job control, termios, memcheck): not run against "
                      "the Windows build";
    }
  }
};

using DemoOnTerminal = posix_only_test;
using DemoSuspended = posix_only_test;
using DemoResized = posix_only_test;
using DemoRestoringTheTerminal = posix_only_test;
using DemoInAShell = posix_only_test;
using DemoUnderMemcheck = posix_only_test;

}  // namespace lexiweft_demo_test

#endif  // LEXIWEFT_DEMO_TEST_POSIX_ONLY_HPP
