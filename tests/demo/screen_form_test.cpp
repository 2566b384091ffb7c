// SPDX-License-Identifier: MIT
// What a terminal is sent, from the locale that loaded or, failing that, as
// terminal programs read the locale's name.

#include "screen_form.hpp"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace lexiweft_demo {
namespace {

// Runs a table of locale settings through terminal_screen_form and compares each answer with the
// form its row expects. The rows with a loaded codeset show that UTF-8 or Latin-1 decides whatever
// the names say, while an ASCII codeset still gives way to a name that asks for UTF-8. The rows
// without one show the first non-empty name of LC_ALL, LC_CTYPE and LANG deciding alone.
TEST(ScreenForm, FromTheLoadedLocaleOrTheFirstNameSet) {
  struct form_case {
    const char* name;
    // No value means that no locale loaded; in the three names below, an empty string stands for
    // one that is not set.
    std::optional<std::string_view> loaded_codeset;
    std::string_view lc_all;
    std::string_view lc_ctype;
    std::string_view lang;
    screen_form form;
  };
  constexpr std::optional<std::string_view> not_loaded;
  // Only the part between the dot and any @ counts as the codeset: xx_YY.UTF-8@euro gives utf8,
  // but xx_YY@UTF-8 gives page_bytes. Case is ignored there, as Utf-8 shows, but not in the name
  // C: a lower-case c gives page_bytes.
  const form_case cases[] = {
      {"loaded in UTF-8", "UTF-8", "", "", "C.UTF-8", screen_form::utf8},
      {"loaded in UTF-8 whatever the names say", "UTF-8", "C", "", "", screen_form::utf8},
      {"loaded in Latin-1", "ISO-8859-1", "", "", "de_DE", screen_form::page_bytes},
      {"loaded in Latin-1 named UTF-8", "ISO-8859-1", "", "", "xx.UTF-8", screen_form::page_bytes},
      {"loaded C, nothing set", "ANSI_X3.4-1968", "", "", "", screen_form::ascii},
      {"loaded C, LANG=C", "ANSI_X3.4-1968", "", "", "C", screen_form::ascii},
      {"loaded ASCII, named UTF-8", "ASCII", "", "", "xx_YY.UTF-8", screen_form::utf8},
      {"not loaded, nothing set", not_loaded, "", "", "", screen_form::ascii},
      {"not loaded, LANG UTF-8", not_loaded, "", "", "xx_YY.UTF-8", screen_form::utf8},
      {"not loaded, LANG utf8", not_loaded, "", "", "xx_YY.utf8", screen_form::utf8},
      {"not loaded, codeset in another case", not_loaded, "", "", "xx_YY.Utf-8", screen_form::utf8},
      {"not loaded, UTF-8 with a modifier", not_loaded, "", "", "xx_YY.UTF-8@euro",
       screen_form::utf8},
      {"not loaded, UTF-8 without a territory", not_loaded, "", "", "xx.UTF-8", screen_form::utf8},
      {"LC_ALL wins over the others", not_loaded, "C", "xx.UTF-8", "xx.UTF-8", screen_form::ascii},
      {"LC_CTYPE wins over LANG", not_loaded, "", "xx.UTF-8", "C", screen_form::utf8},
      {"LANG when the others are empty", not_loaded, "", "", "POSIX", screen_form::ascii},
      {"not loaded, US-ASCII", not_loaded, "", "", "xx_YY.US-ASCII", screen_form::ascii},
      {"not loaded, ANSI_X3.4-1968", not_loaded, "", "", "xx_YY.ANSI_X3.4-1968",
       screen_form::ascii},
      {"not loaded, Latin-1", not_loaded, "", "", "xx_YY.ISO-8859-1", screen_form::page_bytes},
      {"not loaded, no codeset", not_loaded, "", "", "xx_YY", screen_form::page_bytes},
      {"not loaded, UTF-8 only as a modifier", not_loaded, "", "", "xx_YY@UTF-8",
       screen_form::page_bytes},
      {"not loaded, UTF-8 spelt otherwise", not_loaded, "", "", "xx_YY.UTF-16",
       screen_form::page_bytes},
      {"not loaded, c in lower case", not_loaded, "", "", "c", screen_form::page_bytes},
  };
  for (const form_case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_EQ rather than ASSERT_EQ, so a failing row does not hide those after it.
    EXPECT_EQ(terminal_screen_form(c.loaded_codeset, c.lc_all, c.lc_ctype, c.lang), c.form);
  }
}

}  // namespace
}  // namespace lexiweft_demo
