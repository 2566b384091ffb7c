// SPDX-License-Identifier: MIT
// What a terminal of 80 columns and 24 rows shows once it has been sent
// some bytes. A console that draws on a terminal, as Wine's does, sends its
// own mix of cursor moves and erasures for the same screen, so screens are
// compared as they look rather than byte for byte.
//
// It knows the controls such a console sends: carriage return, line feed,
// backspace and tab; the cursor moves and positions CUU, CUD, CUF, CUB,
// CHA, VPA and CUP; the erasures ED, EL and ECH. SGR, modes and operating
// system commands change nothing that it shows.

#ifndef LEXIWEFT_DEMO_TEST_SCREEN_MODEL_HPP
#define LEXIWEFT_DEMO_TEST_SCREEN_MODEL_HPP

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lexiweft_demo_test {

class screen_model {
 public:
  static constexpr int rows = 24;
  static constexpr int columns = 80;

  screen_model();

  // Takes the next bytes; a sequence or a UTF-8 character may be split
  // between calls.
  void feed(std::string_view bytes);

  // The rows as they look, in UTF-8, each without its trailing blanks and
  // followed by "\n".
  [[nodiscard]] std::string text() const;

  friend bool operator==(const screen_model& a, const screen_model& b) {
    return a.text() == b.text();
  }
  friend bool operator!=(const screen_model& a, const screen_model& b) { return !(a == b); }

 private:
  using row_cells = std::array<std::string, columns>;

  void put(const std::string& character);
  void line_feed();
  void control_sequence(std::string_view parameters, char final_byte);
  void erase(int row, int from_column, int to_column);
  // `sequence` begins with ESC; the length of the control it starts, 0 when
  // it is not complete yet.
  static std::size_t control_length(std::string_view sequence);

  std::vector<row_cells> cells_;
  int row_ = 0;
  int column_ = 0;
  // Set when a character has filled the last column: the next one goes on
  // the next row, as terminals wrap.
  bool wrap_due_ = false;
  std::string pending_;
};

}  // namespace lexiweft_demo_test

#endif  // LEXIWEFT_DEMO_TEST_SCREEN_MODEL_HPP
