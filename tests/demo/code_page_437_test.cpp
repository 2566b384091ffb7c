// SPDX-License-Identifier: MIT
// The code page 437 table, byte by byte against the C library's own
// converter, in UTF-8 and as characters, ASCII passed through untouched,
// and the stand-ins for a terminal that shows only ASCII.

#include "code_page_437.hpp"

#include <iconv.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace lexiweft_demo {
namespace {

std::string converted(std::string_view bytes) {
  // Sized for the largest possible result, then cut to the count that the conversion returns:
  // "\xB3" leaves 3 bytes.
  std::string out(bytes.size() * utf8_bytes_per_byte, '\0');
  out.resize(code_page_437_to_utf8(bytes, out.data()));
  return out;
}

// What `system`, a converter of the C library, makes of `byte`.
std::string system_conversion(iconv_t system, int byte) {
  char in = static_cast<char>(byte);
  // iconv moves the pointers forward and counts the sizes down as it works, so it needs variables
  // of its own to change.
  char* in_next = &in;
  std::size_t in_left = 1;
  std::array<char, 8> out{};
  char* out_next = out.data();
  std::size_t out_left = out.size();
  // A failed conversion gives a text that no table entry matches, so the comparison fails and
  // shows the reason.
  if (::iconv(system, &in_next, &in_left, &out_next, &out_left) == static_cast<std::size_t>(-1)) {
    return "(no conversion)";
  }
  // What is written is the room less what is left: 8 - 5 = 3 bytes for 0xB3 in UTF-8.
  return std::string(out.data(), out.size() - out_left);
}

TEST(CodePage437, EachUpperByteBecomesTheCharacterTheSystemConverterGivesIt) {
  const iconv_t to_utf8 = ::iconv_open("UTF-8", "CP437");
  if (to_utf8 == reinterpret_cast<iconv_t>(-1)) {
    GTEST_SKIP() << "the C library has no converter for code page 437";
  }
  const iconv_t to_utf16 = ::iconv_open("UTF-16BE", "CP437");
  // The first converter opened, so code page 437 is known here and a failure is an error, not a
  // reason to skip.
  ASSERT_NE(to_utf16, reinterpret_cast<iconv_t>(-1));
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    std::array<char, 8> name{};
    static_cast<void>(std::snprintf(name.data(), name.size(), "0x%02X", byte));
    SCOPED_TRACE(name.data());
    const char in = static_cast<char>(byte);
    EXPECT_EQ(converted(std::string_view(&in, 1)), system_conversion(to_utf8, byte));
    const char16_t character = code_page_437_character(static_cast<unsigned char>(byte));
    // High byte first, to match UTF-16BE: 0xB3 is U+2502, so the bytes are 0x25 and 0x02.
    const std::string utf16{static_cast<char>(character >> 8), static_cast<char>(character & 0xFF)};
    EXPECT_EQ(utf16, system_conversion(to_utf16, byte));
  }
  ::iconv_close(to_utf8);
  ::iconv_close(to_utf16);
}

TEST(CodePage437, AsciiPassesThroughAndTheFrameByteBecomesALine) {
  std::string ascii;
  // Starts at 0: the view carries its length, so a NUL must pass through and not end the text.
  for (int byte = 0; byte < 0x80; ++byte) {
    ascii += static_cast<char>(byte);
  }
  EXPECT_EQ(converted(ascii), ascii);
  for (int byte = 0; byte < 0x80; ++byte) {
    EXPECT_EQ(code_page_437_character(static_cast<unsigned char>(byte)), byte);
  }
  // A hex escape runs on while hex digits follow; the H ends it here, but a letter from A to F
  // would be swallowed.
  EXPECT_EQ(converted("str6a() = \xB3Hello\xB3"), "str6a() = \xE2\x94\x82Hello\xE2\x94\x82");
  EXPECT_EQ(converted(""), "");
}

TEST(CodePage437, InAsciiTheFrameIsABarAndEveryOtherUpperByteAQuestionMark) {
  std::string every_byte;
  for (int byte = 0; byte <= 0xFF; ++byte) {
    every_byte += static_cast<char>(byte);
  }
  std::string out(every_byte.size(), '\0');
  // One byte comes out for each that goes in, which the indexing below relies on.
  ASSERT_EQ(code_page_437_to_ascii(every_byte, out.data()), every_byte.size());
  for (int byte = 0; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    const char expected = byte < 0x80 ? static_cast<char>(byte) : byte == 0xB3 ? '|' : '?';
    EXPECT_EQ(out[static_cast<std::size_t>(byte)], expected);
  }
  EXPECT_EQ(code_page_437_to_ascii("", out.data()), 0U);
}

}  // namespace
}  // namespace lexiweft_demo
