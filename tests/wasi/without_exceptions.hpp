// SPDX-License-Identifier: MIT
// Put before every test source of a build without exceptions, the
// WebAssembly build under WASI (see tests/CMakeLists.txt). There a failure
// that would throw ends the program with one line on standard error, so a
// check that something throws cannot run: a test reaching one is reported
// as skipped, with the statement it would have checked, rather than
// failing to compile or aborting the whole program.
#ifndef LEXIWEFT_TESTS_WASI_WITHOUT_EXCEPTIONS_HPP
#define LEXIWEFT_TESTS_WASI_WITHOUT_EXCEPTIONS_HPP

#include <gtest/gtest.h>

#if !defined(__cpp_exceptions)
#undef EXPECT_THROW
#undef ASSERT_THROW
#define EXPECT_THROW(statement, exception) \
  GTEST_SKIP() << "needs exceptions: " #statement " throws " #exception
#define ASSERT_THROW(statement, exception) EXPECT_THROW(statement, exception)
#endif

#endif
