// SPDX-License-Identifier: MIT
#include "key_decoder.hpp"

namespace lexiweft_demo {

namespace {

constexpr int escape = 0x1b;

bool in_range(int byte, int low, int high) noexcept { return byte >= low && byte <= high; }

}  // namespace

key_decoder::key_decoder(byte_source& source, std::chrono::milliseconds pause) noexcept
    : source_(source), pause_(pause) {}

bool key_decoder::fill(bool briefly) {
  std::optional<byte_source::deadline> until;
  if (briefly) {
    until = std::chrono::steady_clock::now() + pause_;
  }
  const byte_source::result got = source_.read(buffer_.data(), buffer_.size(), until);
  if (got.what == byte_source::outcome::bytes) {
    begin_ = 0;
    end_ = got.count;
    return true;
  }
  ended_ = got.what == byte_source::outcome::ended;
  return false;
}

int key_decoder::peek(bool briefly) {
  if (begin_ == end_ && (ended_ || !fill(briefly))) {
    return no_byte;
  }
  return buffer_[begin_];
}

int key_decoder::key_without_character_code(int second_code) noexcept {
  second_code_ = second_code;
  return 0;
}

int key_decoder::next_code() {
  if (second_code_ != no_byte) {
    const int code = second_code_;
    second_code_ = no_byte;
    return code;
  }
  const int byte = peek(false);
  if (byte == no_byte) {
    return end_of_input;
  }
  take();
  if (byte == escape) {
    return escape_sequence();
  }
  if (byte == 0) {
    // Ctrl-Space (and Ctrl-@) send NUL; 0 followed by 3 is how a console
    // reports that key, and it leads on like any other.
    return key_without_character_code(3);
  }
  if (byte >= 0x80) {
    return utf8_character(byte);
  }
  return byte;
}

int key_decoder::escape_sequence() {
  const int next = peek(true);
  if (next == '[') {
    take();
    return control_sequence();
  }
  if (next == 'O') {
    take();
    return final_byte_after('O');
  }
  if (in_range(next, 0x20, 0x7e)) {
    // Alt held with a key: the terminal sends ESC and the key.
    take();
    return key_without_character_code(next);
  }
  // Nothing followed in time, or a byte that cannot continue a sequence
  // (a control byte, another ESC, a UTF-8 byte): Escape was pressed alone
  // and the byte, if any, is the next key.
  return escape;
}

int key_decoder::final_byte_after(int introducer) {
  const int byte = peek(true);
  if (in_range(byte, 0x40, 0x7e)) {
    take();
    return key_without_character_code(byte);
  }
  return key_without_character_code(introducer);
}

int key_decoder::control_sequence() {
  int last = '[';
  // The Linux console sends its first function keys as ESC [ [ and a letter.
  if (peek(true) == '[') {
    take();
    return final_byte_after('[');
  }
  for (;;) {
    const int byte = peek(true);
    if (in_range(byte, 0x20, 0x3f)) {
      // Parameter and intermediate bytes: digits, ';', modifiers.
      take();
      last = byte;
      continue;
    }
    if (in_range(byte, 0x40, 0x7e)) {
      take();
      return key_without_character_code(byte);
    }
    // Cut short: what did arrive was still one key press.
    return key_without_character_code(last);
  }
}

int key_decoder::utf8_character(int lead) {
  int count = 0;
  int code_point = 0;
  // The bounds of the second byte exclude overlong forms, surrogates and
  // code points above U+10FFFF, so no decoded character is a control code.
  int low = 0x80;
  int high = 0xbf;
  if (in_range(lead, 0xc2, 0xdf)) {
    count = 1;
    code_point = lead & 0x1f;
  } else if (in_range(lead, 0xe0, 0xef)) {
    count = 2;
    code_point = lead & 0x0f;
    low = lead == 0xe0 ? 0xa0 : 0x80;
    high = lead == 0xed ? 0x9f : 0xbf;
  } else if (in_range(lead, 0xf0, 0xf4)) {
    count = 3;
    code_point = lead & 0x07;
    low = lead == 0xf0 ? 0x90 : 0x80;
    high = lead == 0xf4 ? 0x8f : 0xbf;
  } else {
    // A continuation byte or a byte that never starts a character.
    return lead;
  }
  for (int i = 0; i < count; ++i) {
    const int byte = peek(true);
    if (!in_range(byte, low, high)) {
      // Truncated: the bytes that came are one key, the byte that broke
      // the character is the next.
      return lead;
    }
    take();
    code_point = (code_point << 6) | (byte & 0x3f);
    low = 0x80;
    high = 0xbf;
  }
  return code_point;
}

}  // namespace lexiweft_demo
