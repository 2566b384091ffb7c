// SPDX-License-Identifier: MIT
// What a terminal can show of the pages' bytes from 0x80 up. The locale
// says which character set the terminal expects; when the locale cannot
// be loaded, or is the plain C one, its name says it, as terminal programs
// read it.

#ifndef LEXIWEFT_DEMO_SCREEN_FORM_HPP
#define LEXIWEFT_DEMO_SCREEN_FORM_HPP

#include <optional>
#include <string_view>

namespace lexiweft_demo {

enum class screen_form {
  // The bytes exactly as the pages give them.
  page_bytes,
  // Each byte from 0x80 up as the UTF-8 form of its code page 437 character.
  utf8,
  // Only ASCII: the frame byte 0xB3 as '|', any other byte from 0x80 up as
  // '?'.
  ascii,
};

// The form for a terminal. `loaded_codeset` is the character set of the
// environment's locale, or nothing when that locale cannot be loaded;
// `lc_all`, `lc_ctype` and `lang` are those variables, "" when unset.
//
// A loaded locale in UTF-8 gives utf8; one in any character set other than
// UTF-8 and ASCII gives page_bytes. Otherwise the first of `lc_all`,
// `lc_ctype` and `lang` that is not empty decides: a codeset (after the
// '.', before any '@') of UTF-8 or utf8, in any case, gives utf8; "C",
// "POSIX", no name at all, or an ASCII codeset (ANSI_X3.4-1968, US-ASCII,
// ASCII) gives ascii; any other name gives page_bytes.
//   terminal_screen_form(std::nullopt, "", "", "xx_YY.UTF-8") == screen_form::utf8
//   terminal_screen_form("ANSI_X3.4-1968", "", "", "C") == screen_form::ascii
screen_form terminal_screen_form(std::optional<std::string_view> loaded_codeset,
                                 std::string_view lc_all, std::string_view lc_ctype,
                                 std::string_view lang) noexcept;

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_SCREEN_FORM_HPP
