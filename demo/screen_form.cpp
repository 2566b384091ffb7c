// SPDX-License-Identifier: MIT
#include "screen_form.hpp"

#include <algorithm>

namespace lexiweft_demo {

namespace {

// In ASCII only, whatever the locale, so that the answer does not depend
// on the very locale being judged.
bool same_ignoring_case(std::string_view a, std::string_view b) noexcept {
  // Only 'A' to 'Z' change, so 'U' becomes 'u' while digits, '-' and bytes from 0x80 up compare as
  // they are.
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

bool names_utf8(std::string_view codeset) noexcept {
  return same_ignoring_case(codeset, "UTF-8") || same_ignoring_case(codeset, "utf8");
}

bool names_ascii(std::string_view codeset) noexcept {
  return same_ignoring_case(codeset, "ANSI_X3.4-1968") || same_ignoring_case(codeset, "US-ASCII") ||
         same_ignoring_case(codeset, "ASCII");
}

// language[_territory][.codeset][@modifier]
std::string_view codeset_of(std::string_view locale_name) noexcept {
  const std::size_t dot = locale_name.find('.');
  if (dot == std::string_view::npos) {
    return {};
  }
  const std::string_view rest = locale_name.substr(dot + 1);
  // Without an '@', find() gives npos and substr() keeps the whole rest; "xx_YY.UTF-8@mod" gives
  // "UTF-8".
  return rest.substr(0, rest.find('@'));
}

screen_form form_named_by(std::string_view locale_name) noexcept {
  const std::string_view codeset = codeset_of(locale_name);
  // Tested before the plain names, so "C.UTF-8" gives utf8.
  if (names_utf8(codeset)) {
    return screen_form::utf8;
  }
  // Unlike the codeset, "C" and "POSIX" must match exactly, in capitals.
  if (locale_name.empty() || locale_name == "C" || locale_name == "POSIX" || names_ascii(codeset)) {
    return screen_form::ascii;
  }
  return screen_form::page_bytes;
}

}  // namespace

screen_form terminal_screen_form(std::optional<std::string_view> loaded_codeset,
                                 std::string_view lc_all, std::string_view lc_ctype,
                                 std::string_view lang) noexcept {
  if (loaded_codeset && names_utf8(*loaded_codeset)) {
    return screen_form::utf8;
  }
  // Past this test the locale either could not be loaded or is an ASCII one, so only the variables
  // can tell more.
  if (loaded_codeset && !names_ascii(*loaded_codeset)) {
    return screen_form::page_bytes;
  }
  // The first name that is set decides alone: "C" in `lc_all` gives ascii even when `lang` is
  // "xx_YY.UTF-8".
  for (const std::string_view name : {lc_all, lc_ctype, lang}) {
    if (!name.empty()) {
      return form_named_by(name);
    }
  }
  return form_named_by({});
}

}  // namespace lexiweft_demo
