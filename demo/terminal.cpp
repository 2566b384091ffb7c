// SPDX-License-Identifier: MIT
// The console's part that is the same on every platform: what the pages
// print, on its way to the platform's writing, and the ways the run ends.

#include "terminal.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "key_decoder.hpp"
#include "page_output.hpp"
#include "screen_form.hpp"
#include "terminal_platform.hpp"

namespace lexiweft_demo::terminal {

page_output output(clear_sequence, screen_form::page_bytes);

void send_unsent() noexcept { output.send_unsent(platform::write_out); }

void end_with_error(const char* what, const char* reason) noexcept {
  platform::leave_raw();
  static_cast<void>(std::fprintf(stderr, "lexiweft-demo: %s: %s\n", what, reason));
  std::exit(EXIT_FAILURE);
}

int next_code_or_end(key_decoder& keyboard) {
  const int code = keyboard.next_code();
  if (code == key_decoder::end_of_input) {
    platform::end_if_read_failed();
    end_program();
  }
  return code;
}

session::~session() {
  send_unsent();
  platform::leave_raw();
}

void clear_screen() { output.clear_screen(); }

// NOLINTNEXTLINE(cert-dcl50-cpp): printf-style, as declared
void print(const char* format, ...) {
  std::va_list values{};
  va_start(values, format);
  output.print(format, values);
  va_end(values);
}

void end_program() {
  send_unsent();
  platform::leave_raw();
  std::exit(EXIT_SUCCESS);
}

}  // namespace lexiweft_demo::terminal
