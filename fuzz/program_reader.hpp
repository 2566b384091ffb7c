// SPDX-License-Identifier: MIT
// Decodes the fuzz input as a program. Every byte sequence is a valid
// program: each read takes the next byte, or 0 once the input is used up,
// so mutations never waste runs on rejected inputs.
//
// Encodings (make_corpus.py writes the same):
//   slot     one byte, low two bits
//   char     one byte, as is
//   int      one byte b: b < 0xE0 gives b - 0x60 (-96..127); otherwise entry
//            b - 0xE0 of `special_ints`, whose last entry reads four more
//            bytes as a little-endian int
//   text     one byte b, kind b & 3: 0 a literal (one length byte, 0..63,
//            then that many bytes; a NUL among them ends the text), 1 the
//            null pointer, 2 s(pos) of slot (b >> 2) & 3 with an int pos,
//            3 s() of slot (b >> 2) & 3
//   operand  one byte b: even, slot (b >> 1) & 3; odd, a temporary string
//            made from a text that follows

#ifndef LEXIWEFT_FUZZ_PROGRAM_READER_HPP
#define LEXIWEFT_FUZZ_PROGRAM_READER_HPP

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

// Values where off-by-one and overflow faults live: the int limits, the
// default limit of gsub and substr, the old 16-bit bound, and products that
// just pass or just stay within max_length.
inline constexpr std::array<int, 31> special_ints = {INT_MIN,
                                                     INT_MIN + 1,
                                                     INT_MIN / 2,
                                                     -1000000,
                                                     -65536,
                                                     -32768,
                                                     -10001,
                                                     -10000,
                                                     -257,
                                                     -256,
                                                     128,
                                                     200,
                                                     255,
                                                     256,
                                                     257,
                                                     1000,
                                                     4096,
                                                     9999,
                                                     10000,
                                                     10001,
                                                     32767,
                                                     32768,
                                                     65536,
                                                     INT_MAX / 3,
                                                     INT_MAX / 3 + 1,
                                                     INT_MAX / 2,
                                                     INT_MAX / 2 + 1,
                                                     INT_MAX - 256,
                                                     INT_MAX - 2,
                                                     INT_MAX - 1,
                                                     INT_MAX};

class program_reader {
 public:
  program_reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  [[nodiscard]] bool done() const { return pos_ >= size_; }

  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  int slot() { return byte() & 3; }

  char character() { return static_cast<char>(byte()); }

  int integer() {
    const int b = byte();
    if (b < 0xE0) {
      return b - 0x60;
    }
    const auto entry = static_cast<std::size_t>(b - 0xE0);
    if (entry < special_ints.size()) {
      return special_ints[entry];
    }
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) {
      raw |= static_cast<std::uint32_t>(byte()) << (8 * i);
    }
    int value = 0;
    std::memcpy(&value, &raw, sizeof value);
    return value;
  }

  // A literal's bytes up to its first NUL; the rest of its length is still
  // consumed so that later operations decode the same.
  std::string literal() {
    const int length = byte() & 63;
    std::string text;
    bool ended = false;
    for (int i = 0; i < length; ++i) {
      const char c = character();
      ended = ended || c == '\0';
      if (!ended) {
        text += c;
      }
    }
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace fuzz

#endif  // LEXIWEFT_FUZZ_PROGRAM_READER_HPP
