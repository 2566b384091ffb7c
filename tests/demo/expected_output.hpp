// SPDX-License-Identifier: MIT
// What lexiweft-demo must write, written out by hand from the page texts.
// Every test of the program compares against these bytes.

#ifndef LEXIWEFT_DEMO_TEST_EXPECTED_OUTPUT_HPP
#define LEXIWEFT_DEMO_TEST_EXPECTED_OUTPUT_HPP

#include <string>
#include <string_view>

#include "page_list.hpp"

namespace lexiweft_demo_test {

// The number of pages, and so of keys that a whole run takes, as the
// program's page table counts them.
using lexiweft_demo::page_count;

// What clears the screen and puts the cursor top left.
inline constexpr std::string_view clear_screen = "\x1b[H\x1b[2J";

// The bytes a page prints, 0 to page_count - 1, without the clear and the
// newline that the pause before it writes.
std::string page_text(int page);

// The screen that the program leaves once it has taken `keys` keys that
// lead on (0 to page_count): the title page on a cleared screen for 0, page
// `keys` after its clear and newline for 1 to page_count - 1, and only the
// clear and newline for page_count, after which the program ends.
std::string screen(int keys);

// Everything the program writes up to and with screen(keys): the output of
// a run stopped by Ctrl-C or by the end of input after `keys` keys, or, for
// page_count, of the whole run.
std::string output_after(int keys);

// `bytes` as a terminal with output processing delivers them: each "\n"
// becomes "\r\n".
std::string as_terminal_shows(std::string_view bytes);

// `bytes` as the program writes them to a terminal that expects UTF-8: the
// frame byte 0xB3 as U+2502. No other byte from 0x80 up is on any page.
std::string in_utf8(std::string_view bytes);

// `bytes` as the program writes them to a terminal that shows only ASCII,
// in the C locale: the frame byte 0xB3 as '|'.
std::string in_ascii(std::string_view bytes);

// What --help prints, and what follows the error line of a bad argument;
// on Windows, which has no job control, without the suspend key.
extern const std::string_view usage;
extern const std::string_view windows_usage;

// What --version prints, from the project's version.
std::string version_line();

}  // namespace lexiweft_demo_test

#endif  // LEXIWEFT_DEMO_TEST_EXPECTED_OUTPUT_HPP
