// SPDX-License-Identifier: MIT
// The screen model that the console tests compare screens with: each
// control that a console sends on a terminal, against the screen it leaves.

#include "screen_model.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lexiweft_demo_test {
namespace {

// The text of a screen whose first rows are `rows` and the rest empty.
std::string screen_text(const std::vector<std::string>& rows) {
  std::string text;
  for (int row = 0; row < screen_model::rows; ++row) {
    text +=
        (static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : "") +
        "\n";
  }
  return text;
}

TEST(ScreenModel, EachControlLeavesTheScreenATerminalShows) {
  struct control_case {
    const char* name;
    std::vector<std::string> fed;  // in separate calls
    std::vector<std::string> rows;
  };
  const std::string full_row(screen_model::columns, 'x');
  const control_case cases[] = {
      {"text, carriage return and line feed", {"ab\r\ncd\rC"}, {"ab", "Cd"}},
      {"clear and home", {"old\r\n\x1b[H\x1b[2J\r\nnew"}, {"", "new"}},
      {"position, then erase to the end of the row", {"hello\x1b[1;3H\x1b[K!"}, {"he!"}},
      {"erase the whole row and to its start", {"abc\x1b[2K\r\ndef\x1b[1K"}, {"", ""}},
      {"erase below", {"a\r\nb\r\nc\x1b[2;1H\x1b[J"}, {"a"}},
      {"cursor forward, back, up and down",
       {"a\x1b[3Cb\x1b[2Dc\x1b[Bd\x1b[Ae"},
       {"a  cbe", "    d"}},
      {"column and row", {"\x1b[3dx\x1b[5Gy"}, {"", "", "x   y"}},
      {"erase characters", {"abcdef\x1b[1;2H\x1b[3X"}, {"a   ef"}},
      {"modes, colours and titles show nothing",
       {"\x1b[?25la\x1b[1;31mb\x1b[0m\x1b]0;title\x07"
        "c\x1b(Bd\x1b[?25h"},
       {"abcd"}},
      {"a UTF-8 character is one cell", {"\xe2\x94\x82x\x1b[1;2Hy"}, {"\xe2\x94\x82y"}},
      {"sequences and characters split between calls",
       {"a\x1b", "[1", ";3H", "b\xe2\x94", "\x82"},
       {"a b\xe2\x94\x82"}},
      {"the last column, then a wrap", {full_row + "y"}, {full_row, "y"}},
      {"a line feed on the last row scrolls",
       {"top\x1b[24;1Hbottom\r\nbelow"},
       {"", "", "", "", "", "", "", "", "", "", "",       "",
        "", "", "", "", "", "", "", "", "", "", "bottom", "below"}},
      {"tab and backspace", {"a\tb\bc"}, {"a       c"}},
  };
  for (const control_case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_model screen;
    for (const std::string& bytes : c.fed) {
      screen.feed(bytes);
    }
    EXPECT_EQ(screen.text(), screen_text(c.rows));
  }
}

}  // namespace
}  // namespace lexiweft_demo_test
