// SPDX-License-Identifier: MIT
#include "screen_model.hpp"

#include <algorithm>
#include <sstream>

namespace lexiweft_demo_test {

namespace {

// Keeps a grid of cells and a cursor, and changes them as a terminal would for the bytes it is
// fed. Input collects in pending_, from which feed takes one whole control or character at a time;
// printable characters go to put and CSI sequences to control_sequence. An unfinished tail waits
// there for the next call and does not show in text, which reads only the cells.
constexpr char escape = '\x1b';
constexpr char bell = '\x07';

// An empty or non-numeric field becomes 0, which parameter() then reads as absent: "1;3" gives 1
// and 3, ";5" gives 0 and 5, and an empty string gives no numbers.
std::vector<int> numbers_in(std::string_view parameters) {
  std::vector<int> numbers;
  std::istringstream fields{std::string(parameters)};
  for (std::string field; std::getline(fields, field, ';');) {
    numbers.push_back(field.empty() || field.find_first_not_of("0123456789") != std::string::npos
                          ? 0
                          : std::stoi(field));
  }
  return numbers;
}

// Parameter `index`, or `fallback` when it is absent or 0.
int parameter(const std::vector<int>& numbers, std::size_t index, int fallback) {
  return index < numbers.size() && numbers[index] != 0 ? numbers[index] : fallback;
}

// How many bytes the UTF-8 character that `lead` begins takes.
std::size_t utf8_length(unsigned char lead) {
  // Tested from the highest range down, so 0xE2 gives 3. A stray continuation byte falls through
  // to 1 and takes a cell by itself.
  if (lead >= 0xF0) {
    return 4;
  }
  if (lead >= 0xE0) {
    return 3;
  }
  return lead >= 0xC0 ? 2 : 1;
}

}  // namespace

screen_model::screen_model() : cells_(rows) {
  // Cells start as empty strings, which would add nothing to a line in text() and shift later
  // characters to the left.
  for (row_cells& row : cells_) {
    row.fill(" ");
  }
}

void screen_model::feed(std::string_view bytes) {
  pending_.append(bytes);
  std::size_t next = 0;
  while (next < pending_.size()) {
    // This view points into pending_, so consumed bytes are erased only after the loop.
    const std::string_view rest = std::string_view(pending_).substr(next);
    const char byte = rest[0];
    if (byte == escape) {
      const std::size_t length = control_length(rest);
      // Incomplete: next stays on the ESC, so the sequence is read again from its start when more
      // bytes come.
      if (length == 0) {
        break;
      }
      if (rest.size() > 1 && rest[1] == '[') {
        // Without ESC, '[' and the final byte: for ESC[1;3H the length is 6, which leaves the 3
        // characters "1;3" and the final 'H'.
        control_sequence(rest.substr(2, length - 3), rest[length - 1]);
      }
      next += length;
    } else if (static_cast<unsigned char>(byte) >= 0x80) {
      const std::size_t length = utf8_length(static_cast<unsigned char>(byte));
      if (rest.size() < length) {
        break;
      }
      put(std::string(rest.substr(0, length)));
      next += length;
    } else {
      switch (byte) {
        case '\r':
          column_ = 0;
          wrap_due_ = false;
          break;
        case '\n':
          line_feed();
          break;
        case '\b':
          column_ = std::max(column_ - 1, 0);
          wrap_due_ = false;
          break;
        case '\t':
          // Tab stops are 8 columns apart: column 1 goes to 8, and from column 72 on the cursor
          // stops at 79.
          column_ = std::min((column_ / 8 + 1) * 8, columns - 1);
          break;
        default:
          if (byte >= ' ' && byte != '\x7f') {
            put(std::string(1, byte));
          }
          break;
      }
      ++next;
    }
  }
  pending_.erase(0, next);
}

std::size_t screen_model::control_length(std::string_view sequence) {
  if (sequence.size() < 2) {
    return 0;
  }
  if (sequence[1] == '[') {
    // Parameter and intermediate bytes, then the final byte.
    for (std::size_t i = 2; i < sequence.size(); ++i) {
      // The search starts after the '[', which itself lies in the range of final bytes.
      if (sequence[i] >= 0x40 && sequence[i] <= 0x7e) {
        return i + 1;
      }
    }
    return 0;
  }
  if (sequence[1] == ']') {
    // An operating system command, such as a window title, ends with BEL
    // or with ESC backslash.
    for (std::size_t i = 2; i < sequence.size(); ++i) {
      if (sequence[i] == bell) {
        return i + 1;
      }
      // An ESC that is the last byte so far does not end the command, as its backslash may come
      // with the next call.
      if (sequence[i] == escape && i + 1 < sequence.size() && sequence[i + 1] == '\\') {
        return i + 2;
      }
    }
    return 0;
  }
  if (sequence[1] >= 0x20 && sequence[1] <= 0x2f) {
    // ESC, an intermediate byte such as '(' for a character set, a final.
    return sequence.size() < 3 ? 0 : 3;
  }
  return 2;
}

void screen_model::put(const std::string& character) {
  // The wrap waits for the next character, so a full row followed by a carriage return and line
  // feed does not leave an empty row below it.
  if (wrap_due_) {
    wrap_due_ = false;
    column_ = 0;
    line_feed();
  }
  cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = character;
  if (column_ == columns - 1) {
    wrap_due_ = true;
  } else {
    ++column_;
  }
}

void screen_model::line_feed() {
  wrap_due_ = false;
  if (row_ < rows - 1) {
    ++row_;
    return;
  }
  // Dropping the top row and adding a blank one keeps the count at 24, and the cursor stays on the
  // last row.
  cells_.erase(cells_.begin());
  cells_.emplace_back();
  cells_.back().fill(" ");
}

// Clears from from_column up to but not including to_column; both are clamped, so callers may pass
// a range that runs past the row.
void screen_model::erase(int row, int from_column, int to_column) {
  for (int column = std::max(from_column, 0); column < std::min(to_column, columns); ++column) {
    // assign, not `= " "`: with _GLIBCXX_ASSERTIONS, g++ 12 warns wrongly
    // that assigning the literal copies between overlapping bytes (GCC bug
    // 105329), in C++17 as well.
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].assign(1, ' ');
  }
}

void screen_model::control_sequence(std::string_view parameters, char final_byte) {
  if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) {
    // Private sequences (cursor shown or hidden, and the like) and those
    // with intermediate bytes leave the screen as it is.
    return;
  }
  const std::vector<int> numbers = numbers_in(parameters);
  const int count = parameter(numbers, 0, 1);
  // Moving the cursor cancels a wrap that is due; the erasures leave it due.
  if (std::string_view("ABCDGdHf").find(final_byte) != std::string_view::npos) {
    wrap_due_ = false;
  }
  switch (final_byte) {
    case 'A':
      row_ = std::max(row_ - count, 0);
      break;
    case 'B':
      row_ = std::min(row_ + count, rows - 1);
      break;
    case 'C':
      column_ = std::min(column_ + count, columns - 1);
      break;
    case 'D':
      column_ = std::max(column_ - count, 0);
      break;
    case 'G':
      // Positions count from 1 on the wire and from 0 here: ESC[5G puts the cursor in column_ 4.
      column_ = std::clamp(count - 1, 0, columns - 1);
      break;
    case 'd':
      row_ = std::clamp(count - 1, 0, rows - 1);
      break;
    case 'H':
    case 'f':
      row_ = std::clamp(parameter(numbers, 0, 1) - 1, 0, rows - 1);
      column_ = std::clamp(parameter(numbers, 1, 1) - 1, 0, columns - 1);
      break;
    case 'J': {
      // Read without parameter(), because 0 is a choice of its own here: from the cursor to the
      // end, where 1 is from the start to the cursor and 2 is everything.
      const int how = numbers.empty() ? 0 : numbers[0];
      if (how == 0 || how == 2) {
        erase(row_, how == 2 ? 0 : column_, columns);
        for (int row = how == 2 ? 0 : row_ + 1; row < rows; ++row) {
          erase(row, 0, columns);
        }
      }
      if (how == 1 || how == 2) {
        for (int row = 0; row < row_; ++row) {
          erase(row, 0, columns);
        }
        // The cursor's own cell is erased too, hence the + 1.
        erase(row_, 0, column_ + 1);
      }
      break;
    }
    case 'K': {
      const int how = numbers.empty() ? 0 : numbers[0];
      erase(row_, how == 0 ? column_ : 0, how == 1 ? column_ + 1 : columns);
      break;
    }
    case 'X':
      // Blanks cells in place without moving the rest: with the cursor on the b of "abcdef", a
      // count of 3 leaves "a   ef".
      erase(row_, column_, column_ + count);
      break;
    default:
      break;
  }
}

std::string screen_model::text() const {
  std::string shown;
  for (const row_cells& row : cells_) {
    std::string line;
    for (const std::string& cell : row) {
      line += cell;
    }
    // On a blank row the search gives npos, and adding 1 wraps it to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    shown += line + "\n";
  }
  return shown;
}

}  // namespace lexiweft_demo_test
