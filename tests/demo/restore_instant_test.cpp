// SPDX-License-Identifier: MIT
// A signal that ends lexiweft-demo while it is putting the user's settings
// back, delivered from inside that very call: the terminal must still end
// with the user's settings, and the program by that signal.

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "posix_only.hpp"
#include "terminal_checks.hpp"
#include "terminal_run.hpp"

namespace lexiweft_demo_test {
namespace {

enum class way_out { ctrl_c, last_key, suspend_key, sigtstp };

TEST_F(DemoRestoringTheTerminal, SigtermAtEitherInstantOfTheRestoreLeavesTheSettingsPutBack) {
  struct restore_case {
    const char* name;
    way_out way;
  };
  const restore_case cases[] = {
      {"Ctrl-C", way_out::ctrl_c},
      {"the key after the last page", way_out::last_key},
      {"the suspend key", way_out::suspend_key},
      {"SIGTSTP", way_out::sigtstp},
  };
  // AddressSanitizer, when linked as a shared library, insists on coming
  // before every preloaded library.
  const char* const asan_options = std::getenv("ASAN_OPTIONS");
  const std::string sanitizer_options = std::string("ASAN_OPTIONS=") +
                                        (asan_options != nullptr ? asan_options : "") +
                                        ":verify_asan_link_order=0";
  for (const char* instant : {"before", "after"}) {
    for (const restore_case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", signal " + instant + " the settings change");
      terminal_options options;
      options.kind = session_kind::foreground_job;
      options.environment = {"LD_PRELOAD=" LEXIWEFT_DEMO_SIGNAL_IN_RESTORE,
                             std::string("LEXIWEFT_TEST_SIGNAL_IN_RESTORE=") + instant,
                             sanitizer_options};
      terminal_run terminal(options);
      expect_screen(terminal, 0);
      switch (c.way) {
        case way_out::ctrl_c:
          terminal.type("\x03");
          break;
        case way_out::last_key:
          for (int k = 1; k <= page_count; ++k) {
            terminal.type("k");
            expect_screen(terminal, k);
          }
          break;
        case way_out::suspend_key:
          terminal.type("\x1a");
          break;
        case way_out::sigtstp:
          ::kill(terminal.program(), SIGTSTP);
          break;
      }
      expect_ended_by_signal(terminal, SIGTERM);
      expect_settings_put_back(terminal);
    }
  }
}

}  // namespace
}  // namespace lexiweft_demo_test
