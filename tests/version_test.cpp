// SPDX-License-Identifier: MIT
// The version macros of the header against the version the build gave the
// project, which CMake reads from those same lines.

#include <lexiweft/string.hpp>

#include <string>

#include <gtest/gtest.h>

#if LEXIWEFT_VERSION < 10200
#error "LEXIWEFT_VERSION must be usable in #if and at least 1.2.0"
#endif

namespace {

TEST(Version, MacrosMatchTheProjectVersion) {
  const std::string from_macros = std::to_string(LEXIWEFT_VERSION_MAJOR) + "." +
                                  std::to_string(LEXIWEFT_VERSION_MINOR) + "." +
                                  std::to_string(LEXIWEFT_VERSION_PATCH);
  EXPECT_EQ(from_macros, LEXIWEFT_PROJECT_VERSION);
  EXPECT_EQ(LEXIWEFT_VERSION,
            LEXIWEFT_VERSION_MAJOR * 10000 + LEXIWEFT_VERSION_MINOR * 100 + LEXIWEFT_VERSION_PATCH);
}

}  // namespace
