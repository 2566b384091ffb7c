// SPDX-License-Identifier: MIT
// What the pages print, on its way to the screen. The part of it written
// since the screen was last cleared is kept, so that the page can be drawn
// again whole when the program comes back from a suspension.

#ifndef LEXIWEFT_DEMO_PAGE_OUTPUT_HPP
#define LEXIWEFT_DEMO_PAGE_OUTPUT_HPP

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#include "screen_form.hpp"

namespace lexiweft_demo {

class page_output {
 public:
  // `clear` is what clears the screen and puts the cursor top left; what is
  // printed goes out in `form`.
  page_output(std::string_view clear, screen_form form) noexcept : clear_(clear), form_(form) {}

  // Formats as std::vprintf does and keeps the result.
  void print(const char* format, std::va_list values);

  // The page ends: what comes next is shown on a cleared screen.
  void clear_screen();

  // Everything printed since the last clear goes out again, after a clear.
  void redraw();

  // Hands `write` what has to be sent now, in the pieces and the form the
  // screen needs; from then on it counts as sent. Nothing when everything
  // has been sent.
  void send_unsent(void (*write)(std::string_view bytes)) noexcept;

 private:
  std::string_view clear_;
  screen_form form_;
  std::string page_;
  std::size_t sent_ = 0;
  bool clear_unsent_ = false;
};

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_PAGE_OUTPUT_HPP
