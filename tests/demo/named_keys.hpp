// SPDX-License-Identifier: MIT
// The keys that the tests of the whole program press, each named as the
// user knows it and given as the bytes that a terminal sends for it. Each
// of them moves the run on by exactly one page.

#ifndef LEXIWEFT_DEMO_TEST_NAMED_KEYS_HPP
#define LEXIWEFT_DEMO_TEST_NAMED_KEYS_HPP

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "expected_output.hpp"

namespace lexiweft_demo_test {

struct named_key {
  const char* name;
  std::string_view bytes;
};

namespace key {

inline constexpr named_key letter{"letter", "a"};
inline constexpr named_key space{"space", " "};
inline constexpr named_key enter{"Enter", "\r"};
inline constexpr named_key backspace{"Backspace", "\x7f"};
inline constexpr named_key tab{"Tab", "\t"};
inline constexpr named_key escape{"Escape", "\x1b"};
inline constexpr named_key cursor_up{"cursor up", "\x1b[A"};
inline constexpr named_key f1_in_application_mode{"F1 in application mode", "\x1bOP"};
inline constexpr named_key f1_on_the_linux_console{"F1 on the Linux console", "\x1b[[A"};
inline constexpr named_key f5{"F5", "\x1b[15~"};
inline constexpr named_key ctrl_right{"Ctrl+Right", "\x1b[1;5C"};
inline constexpr named_key delete_key{"Delete", "\x1b[3~"};
inline constexpr named_key alt_x{"Alt+x", "\x1bx"};
// NUL comes as 0 and then 3: only the first code decides, so it is not
// Ctrl-C.
inline constexpr named_key ctrl_space{"Ctrl+Space", std::string_view("\0", 1)};
inline constexpr named_key two_byte_character{"two-byte character", "\xc3\xa9"};
inline constexpr named_key three_byte_character{"three-byte character", "\xe2\x82\xac"};
// At a Windows console, two key events: one for each half of its UTF-16
// form.
inline constexpr named_key four_byte_character{"four-byte character", "\xf0\x9f\x98\x80"};
inline constexpr named_key stray_continuation_byte{"stray continuation byte", "\x80"};
inline constexpr named_key frame_byte{"the byte 0xB3", "\xb3"};

}  // namespace key

// Every key above.
inline constexpr named_key every_kind_of_key[] = {
    key::letter,
    key::space,
    key::enter,
    key::backspace,
    key::tab,
    key::escape,
    key::cursor_up,
    key::f1_in_application_mode,
    key::f1_on_the_linux_console,
    key::f5,
    key::ctrl_right,
    key::delete_key,
    key::alt_x,
    key::ctrl_space,
    key::two_byte_character,
    key::three_byte_character,
    key::four_byte_character,
    key::stray_continuation_byte,
    key::frame_byte,
};

// A key of another kind for each pause of a whole run, in the order in
// which they are typed, one at a time, and the kinds over again from the
// first should there be more pauses than kinds; the eleventh is
// `long_character`, a character of three or four bytes.
constexpr std::array<named_key, page_count> one_key_for_each_pause(
    const named_key& long_character) {
  const named_key kinds[] = {key::letter,
                             key::cursor_up,
                             key::f1_in_application_mode,
                             key::ctrl_right,
                             key::delete_key,
                             key::escape,
                             key::two_byte_character,
                             key::ctrl_space,
                             key::f5,
                             key::enter,
                             long_character,
                             key::alt_x,
                             key::backspace,
                             key::space};
  std::array<named_key, page_count> keys{};
  for (std::size_t k = 0; k < keys.size(); ++k) {
    keys[k] = kinds[k % std::size(kinds)];
  }
  return keys;
}

// `count` letters from "a" on, and from "a" again after "z":
// letters(page_count) is one key for each pause of a whole run.
inline std::string letters(int count) {
  std::string keys;
  for (int k = 0; k < count; ++k) {
    keys += static_cast<char>('a' + k % 26);
  }
  return keys;
}

}  // namespace lexiweft_demo_test

#endif  // LEXIWEFT_DEMO_TEST_NAMED_KEYS_HPP
