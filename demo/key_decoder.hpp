// SPDX-License-Identifier: MIT
// Turns the bytes of a keyboard stream into keystrokes.
//
// A terminal sends one key press as one byte, as several UTF-8 bytes, or as
// an escape sequence. The pause between pages must move on by exactly one
// page per key press, so every one of these forms comes out as one
// keystroke, in the shape the pages expect from a console: a character code,
// or, for a key without a character code, 0 followed by a second code.

#ifndef LEXIWEFT_DEMO_KEY_DECODER_HPP
#define LEXIWEFT_DEMO_KEY_DECODER_HPP

#include <array>
#include <chrono>
#include <cstddef>

#include "byte_source.hpp"

namespace lexiweft_demo {

class key_decoder {
 public:
  // What next_code() gives once the input has ended or can no longer be
  // read.
  static constexpr int end_of_input = -1;

  // How long the rest of a sequence may take to arrive once it has begun:
  // long enough for a terminal's bytes to cross a slow link, short enough
  // that a lone Escape key still feels immediate.
  static constexpr std::chrono::milliseconds default_pause{50};

  // Decodes the bytes of `source`, which must outlive the decoder.
  explicit key_decoder(byte_source& source,
                       std::chrono::milliseconds pause = default_pause) noexcept;

  // The next code, as a console reports it:
  //
  // * a printable or control byte, a lone Escape (27) and an undecodable
  //   byte of 0x80 or above: the byte's value;
  // * a complete UTF-8 character: its code point;
  // * an escape sequence (ESC [ ... final, ESC O x, Alt+key as ESC x), the
  //   NUL byte of Ctrl-Space, and a sequence cut short: 0, and at the next
  //   call a second code (the final byte of the sequence, the byte after
  //   ESC, or 3 for NUL);
  // * end_of_input at end of input or on a read error, and from then on.
  //
  // Bytes already read are decoded before any wait; the wait for the rest
  // of a begun sequence lasts at most the pause.
  int next_code();

 private:
  static constexpr int no_byte = -1;

  // The next byte without taking it, or no_byte when none arrives: at end
  // of input, or, when `briefly`, once the pause has passed.
  int peek(bool briefly);
  void take() noexcept { ++begin_; }

  bool fill(bool briefly);
  int key_without_character_code(int second_code) noexcept;
  int escape_sequence();
  int control_sequence();
  // The key of a sequence that ends in one final byte after `introducer`;
  // the introducer stands for the key when the final byte does not come.
  int final_byte_after(int introducer);
  int utf8_character(int lead);

  byte_source& source_;
  std::chrono::milliseconds pause_;
  std::array<unsigned char, 256> buffer_{};
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  int second_code_ = no_byte;
};

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_KEY_DECODER_HPP
