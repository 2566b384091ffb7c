// SPDX-License-Identifier: MIT
// The pages are written in code page 437, the character set of the console
// they were made for; a terminal that expects UTF-8 needs each byte from
// 0x80 up in its UTF-8 form instead, one that shows only ASCII needs a
// stand-in, and a console that is written in Unicode needs each byte's
// character.

#ifndef LEXIWEFT_DEMO_CODE_PAGE_437_HPP
#define LEXIWEFT_DEMO_CODE_PAGE_437_HPP

#include <cstddef>
#include <string_view>

namespace lexiweft_demo {

// The Unicode character that code page 437 gives `byte`: ASCII as it is,
// and from 0x80 up the characters of the upper half, all below U+10000.
//   code_page_437_character(0xB3) == 0x2502, BOX DRAWINGS LIGHT VERTICAL
char16_t code_page_437_character(unsigned char byte) noexcept;

// The most bytes that one byte of code page 437 takes in UTF-8.
inline constexpr std::size_t utf8_bytes_per_byte = 3;

// Writes `bytes` to `out` in UTF-8 and returns how many bytes it wrote:
// ASCII as it is, each byte from 0x80 to 0xFF as the character that code
// page 437 gives it (0xB3, the frame of the justification page, as U+2502
// BOX DRAWINGS LIGHT VERTICAL). `out` has room for utf8_bytes_per_byte
// bytes for each of `bytes`.
//   code_page_437_to_utf8("\xB3", out) == 3, out holding "\xE2\x94\x82"
std::size_t code_page_437_to_utf8(std::string_view bytes, char* out) noexcept;

// Writes `bytes` to `out` in ASCII, one byte for each, and returns how many
// it wrote: ASCII as it is, the frame byte 0xB3 as '|', and every other
// byte from 0x80 up as '?'. `out` has room for `bytes.size()` bytes.
//   code_page_437_to_ascii("\xB3ab\xB3", out) == 4, out holding "|ab|"
std::size_t code_page_437_to_ascii(std::string_view bytes, char* out) noexcept;

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_CODE_PAGE_437_HPP
