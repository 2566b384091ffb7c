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

namespace lexiweft_demo {

class page_output {
 public:
  // `clear` is what clears the screen and puts the cursor top left. With
  // `as_utf8`, bytes from 0x80 up go out in the UTF-8 form of their code
  // page 437 character; otherwise every byte goes out as printed.
  page_output(std::string_view clear, bool as_utf8) noexcept : clear_(clear), as_utf8_(as_utf8) {}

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
  bool as_utf8_;
  std::string page_;
  std::size_t sent_ = 0;
  bool clear_unsent_ = false;
};

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_PAGE_OUTPUT_HPP
