// SPDX-License-Identifier: MIT
// Decodes the fuzz input as a program. Every byte sequence is a valid
// program: each read takes the next byte, or 0 once the input is used up,
// so mutations never waste runs on rejected inputs.
//
// A program is a sequence of operations: one byte picks the row of
// program_table.def, and the arguments that the row lists follow, each in
// the encoding of its kind (make_corpus.py writes the same):
//   target, slot  one byte, low two bits
//   character     one byte, as is
//   raw           one byte, as a number from 0 to 255
//   number        one byte b: b < 0xE0 gives b - 0x60 (-96..127); 0xE0 to
//                 0xFE name the special numbers of program_table.def, in
//                 order; 0xFF reads four more bytes as a little-endian int
//   relation      one byte, modulo 6: ==, !=, <, >, <=, >=
//   text          one byte b, kind b & 3: 0 a literal (one length byte,
//                 0..63, then that many bytes; a NUL among them ends the
//                 text), 1 the null pointer, 2 s(pos) of slot (b >> 2) & 3
//                 with a number pos, 3 s() of slot (b >> 2) & 3
//   operand       one byte b: even, slot (b >> 1) & 3; odd, a temporary
//                 string made from a text that follows
//   part          one byte b, kind b & 3: 0 the string of slot (b >> 2) & 3,
//                 1 a text that follows, 2 the character of the next byte,
//                 3 a std::string_view of a literal whose NULs are kept
//                 (one length byte, 0..63, then that many bytes)
//   builder       one byte, low bit: which of the two string builders

#ifndef LEXIWEFT_FUZZ_PROGRAM_READER_HPP
#define LEXIWEFT_FUZZ_PROGRAM_READER_HPP

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "reference_model.hpp"

namespace fuzz {

// The argument kinds; a handler takes exactly the kinds its row lists.
struct target {
  int index;
};
struct slot {
  int index;
};
using character = char;
using raw = std::uint8_t;
using number = int;
using relation = reference::relation;
struct text {
  enum form { literal, null, tail, whole };
  form is = literal;
  int slot_index = 0;  // of a tail or the whole contents
  int pos = 0;         // of a tail
  std::string bytes;
};
struct operand {
  bool is_slot = true;
  int slot_index = 0;
  text source;  // of a temporary
};
struct part {
  enum form { slot_string, text_part, character_part, view_part };
  form is = slot_string;
  int slot_index = 0;  // of a slot's string
  text source;         // of a text
  char c = '\0';       // of a character
  std::string bytes;   // of a view, NULs included
};
struct builder {
  int index;
};

inline constexpr int special_numbers[] = {
#define LEXIWEFT_FUZZ_SPECIAL_NUMBER(value) value,
#include "program_table.def"
};
static_assert(std::size(special_numbers) == 0xFF - 0xE0,
              "the special numbers fill the bytes from 0xE0 to 0xFE");

class program_reader {
 public:
  program_reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  [[nodiscard]] bool done() const { return pos_ >= size_; }

  // Whether a read went past the end of the input: a program that
  // make_corpus.py wrote never does.
  [[nodiscard]] bool overran() const { return overran_; }

  std::uint8_t byte() {
    if (pos_ < size_) {
      return data_[pos_++];
    }
    overran_ = true;
    return 0;
  }

  // One argument of the given kind.
  template <class Kind>
  Kind read();

 private:
  int two_bits() { return byte() & 3; }

  int integer() {
    const int b = byte();
    if (b < 0xE0) {
      return b - 0x60;
    }
    const auto entry = static_cast<std::size_t>(b - 0xE0);
    if (entry < std::size(special_numbers)) {
      return special_numbers[entry];
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      bits |= static_cast<std::uint32_t>(byte()) << (8 * i);
    }
    int value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // A literal's bytes up to its first NUL; the rest of its length is still
  // consumed so that later operations decode the same.
  std::string literal() {
    std::string bytes = literal_with_nuls();
    return bytes.substr(0, bytes.find('\0'));
  }

  std::string literal_with_nuls() {
    const int length = byte() & 63;
    std::string bytes;
    for (int i = 0; i < length; ++i) {
      bytes += static_cast<char>(byte());
    }
    return bytes;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool overran_ = false;
};

template <>
inline target program_reader::read<target>() {
  return {two_bits()};
}

template <>
inline slot program_reader::read<slot>() {
  return {two_bits()};
}

template <>
inline character program_reader::read<character>() {
  return static_cast<char>(byte());
}

template <>
inline raw program_reader::read<raw>() {
  return byte();
}

template <>
inline number program_reader::read<number>() {
  return integer();
}

template <>
inline relation program_reader::read<relation>() {
  return static_cast<relation>(byte() % 6);
}

template <>
inline text program_reader::read<text>() {
  text t;
  const int b = byte();
  t.is = static_cast<text::form>(b & 3);
  t.slot_index = (b >> 2) & 3;
  if (t.is == text::literal) {
    t.bytes = literal();
  } else if (t.is == text::tail) {
    t.pos = integer();
  }
  return t;
}

template <>
inline operand program_reader::read<operand>() {
  operand a;
  const int b = byte();
  a.is_slot = (b & 1) == 0;
  a.slot_index = (b >> 1) & 3;
  if (!a.is_slot) {
    a.source = read<text>();
  }
  return a;
}

template <>
inline part program_reader::read<part>() {
  part p;
  const int b = byte();
  p.is = static_cast<part::form>(b & 3);
  p.slot_index = (b >> 2) & 3;
  if (p.is == part::text_part) {
    p.source = read<text>();
  } else if (p.is == part::character_part) {
    p.c = static_cast<char>(byte());
  } else if (p.is == part::view_part) {
    p.bytes = literal_with_nuls();
  }
  return p;
}

template <>
inline builder program_reader::read<builder>() {
  return {byte() & 1};
}

}  // namespace fuzz

#endif  // LEXIWEFT_FUZZ_PROGRAM_READER_HPP
