// SPDX-License-Identifier: MIT
// Inside the console: what its shared part, terminal.cpp, and the part for
// each platform, terminal_posix.cpp or terminal_windows.cpp, give each
// other. The pages know only terminal.hpp.

#ifndef LEXIWEFT_DEMO_TERMINAL_PLATFORM_HPP
#define LEXIWEFT_DEMO_TERMINAL_PLATFORM_HPP

#include <string_view>

#include "key_decoder.hpp"
#include "page_output.hpp"

namespace lexiweft_demo::terminal {

// ---- Given by the part for each platform ----

namespace platform {

// Sends all of `bytes` to standard output, in the way that its device
// takes them; a write that fails ends the run with a write error.
void write_out(std::string_view bytes) noexcept;

// Puts the user's settings of the console back, when the run has changed
// them and they are not back yet.
void leave_raw() noexcept;

// Ends the run with a read error when reading standard input failed;
// returns when the input simply ended.
void end_if_read_failed() noexcept;

}  // namespace platform

// ---- Given by terminal.cpp, the same on every platform ----

// What clears the screen and puts the cursor top left. A pipe or a file
// gets these bytes as they are, so that they are the same on every
// platform.
inline constexpr std::string_view clear_sequence = "\x1b[H\x1b[2J";

// What the pages print, on its way to standard output: as the pages'
// bytes, unless the session sets it up for the screen that it finds.
extern page_output output;

// Hands platform::write_out() everything printed and not yet sent.
void send_unsent() noexcept;

// Puts the console back, writes "lexiweft-demo: <what>: <reason>" on
// standard error and exits with status 1.
[[noreturn]] void end_with_error(const char* what, const char* reason) noexcept;

// The next code from `keyboard`, which decodes standard input. At the end
// of the input the run ends: with a read error when the input failed, as
// end_program() ends it when the input simply ended.
int next_code_or_end(key_decoder& keyboard);

}  // namespace lexiweft_demo::terminal

#endif  // LEXIWEFT_DEMO_TERMINAL_PLATFORM_HPP
