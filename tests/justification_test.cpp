// SPDX-License-Identifier: MIT
// Trimming blanks and laying the text out in a field.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::CENTER_JUSTIFY;
using lexiweft::CLIP;
using lexiweft::LEFT_JUSTIFY;
using lexiweft::RIGHT_JUSTIFY;
using lexiweft::string;
using lexiweft_test::contents;
using lexiweft_test::global_locale;
using lexiweft_test::installed_locales;

// n must not be negative: the cast would turn it into a huge count, and the std::string
// constructor would throw. Zero gives an empty string.
std::string spaces(int n) {
  // NOLINTNEXTLINE(modernize-return-braced-init-list): braces would pick the list constructor.
  return std::string(static_cast<std::size_t>(n), ' ');
}

TEST(Justify, LaysTheTrimmedTextOutInTheField) {
  struct Row {
    const char* name;
    const char* text;
    // A plain int, so that rows can pass values outside the three constants. Such a type only
    // trims, and width and clip are ignored: type 3 with width 8 and CLIP still gives all 12
    // characters.
    int type;
    // A width shorter than the trimmed text cuts it only if clip is nonzero. A negative width then
    // counts as 0 and gives an empty result; without clip it leaves the trimmed text whole.
    int width;
    int clip;
    std::string expected;
  };
  const std::string hello = "Hello World.";
  // Centring halves the difference between width and length, rounding down at the front. Width 21
  // leaves 9 spaces around the 12 characters: 4 before and 5 after. Width 7 with CLIP has 5
  // characters too many: 2 go from the front and 3 from the end, which leaves "llo Wor". Trimming
  // comes before measuring, so "ab" with blanks around it and width 5 has 3 spaces to share, 1
  // before and 2 after.
  const Row rows[] = {
      {"left, room", "Hello World.", LEFT_JUSTIFY, 20, 0, hello + spaces(8)},
      {"center, room", "Hello World.", CENTER_JUSTIFY, 20, 0, spaces(4) + hello + spaces(4)},
      {"right, room", "Hello World.", RIGHT_JUSTIFY, 20, 0, spaces(8) + hello},
      {"left, room, clip", "Hello World.", LEFT_JUSTIFY, 20, CLIP, hello + spaces(8)},
      {"center, room, clip", "Hello World.", CENTER_JUSTIFY, 20, CLIP,
       spaces(4) + hello + spaces(4)},
      {"right, room, clip", "Hello World.", RIGHT_JUSTIFY, 20, CLIP, spaces(8) + hello},
      {"left, clipped", "Hello World.", LEFT_JUSTIFY, 8, CLIP, "Hello Wo"},
      {"center, clipped, even surplus", "Hello World.", CENTER_JUSTIFY, 8, CLIP, "llo Worl"},
      {"right, clipped", "Hello World.", RIGHT_JUSTIFY, 8, CLIP, "o World."},
      {"left, too long, no clip", "Hello World.", LEFT_JUSTIFY, 8, 0, hello},
      {"center, too long, no clip", "Hello World.", CENTER_JUSTIFY, 8, 0, hello},
      {"right, too long, no clip", "Hello World.", RIGHT_JUSTIFY, 8, 0, hello},
      {"center, odd room: the extra space after", "Hello World.", CENTER_JUSTIFY, 21, 0,
       spaces(4) + hello + spaces(5)},
      {"center, one space of room", "Hello World.", CENTER_JUSTIFY, 13, 0, hello + " "},
      {"center, clipped, odd surplus 5", "Hello World.", CENTER_JUSTIFY, 7, CLIP, "llo Wor"},
      {"center, clipped, odd surplus 3", "Hello World.", CENTER_JUSTIFY, 9, CLIP, "ello Worl"},
      {"center, clipped, odd surplus 1", "Hello World.", CENTER_JUSTIFY, 11, CLIP, "Hello World"},
      {"center, clipped to one byte", "Hello World.", CENTER_JUSTIFY, 1, CLIP, " "},
      {"left, exact width", "Hello World.", LEFT_JUSTIFY, 12, 0, hello},
      {"center, exact width", "Hello World.", CENTER_JUSTIFY, 12, 0, hello},
      {"right, exact width", "Hello World.", RIGHT_JUSTIFY, 12, 0, hello},
      {"left, exact width, clip", "Hello World.", LEFT_JUSTIFY, 12, CLIP, hello},
      {"center, exact width, clip", "Hello World.", CENTER_JUSTIFY, 12, CLIP, hello},
      {"right, exact width, clip", "Hello World.", RIGHT_JUSTIFY, 12, CLIP, hello},
      {"left, width 0, clip", "Hello World.", LEFT_JUSTIFY, 0, CLIP, ""},
      {"center, width 0, clip", "Hello World.", CENTER_JUSTIFY, 0, CLIP, ""},
      {"right, width 0, clip", "Hello World.", RIGHT_JUSTIFY, 0, CLIP, ""},
      {"left, width 0, no clip", "Hello World.", LEFT_JUSTIFY, 0, 0, hello},
      {"type 3, width 8", "Hello World.", 3, 8, 0, hello},
      {"type 3, width 8, clip", "Hello World.", 3, 8, CLIP, hello},
      {"type 3, width 20", "Hello World.", 3, 20, 0, hello},
      {"type 3, width 20, clip", "Hello World.", 3, 20, CLIP, hello},
      {"type -1, width 8, clip", "Hello World.", -1, 8, CLIP, hello},
      {"type -1, width 20", "Hello World.", -1, 20, 0, hello},
      {"type INT_MAX, width 20, clip", "Hello World.", INT_MAX, 20, CLIP, hello},
      {"type 3 trims", " \tab \n", 3, 20, CLIP, "ab"},
      {"clip 2 acts as CLIP", "Hello World.", LEFT_JUSTIFY, 8, 2, "Hello Wo"},
      {"clip -1 acts as CLIP", "Hello World.", RIGHT_JUSTIFY, 8, -1, "o World."},
      {"clip INT_MIN acts as CLIP", "Hello World.", CENTER_JUSTIFY, 8, INT_MIN, "llo Worl"},
      {"clip 2 with room", "Hello World.", LEFT_JUSTIFY, 14, 2, hello + "  "},
      {"clip -1 at exact width", "Hello World.", RIGHT_JUSTIFY, 12, -1, hello},
      {"width -1, no clip", "Hello World.", LEFT_JUSTIFY, -1, 0, hello},
      {"width -1, clip: acts as 0", "Hello World.", LEFT_JUSTIFY, -1, CLIP, ""},
      {"width -5, clip, center", "Hello World.", CENTER_JUSTIFY, -5, CLIP, ""},
      {"width INT_MIN, clip, right", "Hello World.", RIGHT_JUSTIFY, INT_MIN, CLIP, ""},
      {"width INT_MIN, no clip", "Hello World.", CENTER_JUSTIFY, INT_MIN, 0, hello},
      {"width -1, clip 2", "Hello World.", LEFT_JUSTIFY, -1, 2, ""},
      {"width -1 on empty text, clip", "", CENTER_JUSTIFY, -1, CLIP, ""},
      {"blanks around: left", "\t ab \t\r\n", LEFT_JUSTIFY, 4, 0, "ab  "},
      {"blanks around: center", "\t ab \t\r\n", CENTER_JUSTIFY, 5, 0, " ab  "},
      {"blanks around: right", "\t ab \t\r\n", RIGHT_JUSTIFY, 4, 0, "  ab"},
      {"blanks inside stay", "  a \t b  ", LEFT_JUSTIFY, 0, 0, "a \t b"},
      {"empty: center", "", CENTER_JUSTIFY, 5, 0, spaces(5)},
      {"empty: left", "", LEFT_JUSTIFY, 5, 0, spaces(5)},
      {"empty: right", "", RIGHT_JUSTIFY, 5, 0, spaces(5)},
      {"empty: width 0", "", CENTER_JUSTIFY, 0, 0, ""},
      {"empty: width 0, clip", "", LEFT_JUSTIFY, 0, CLIP, ""},
      {"blanks only: center", " \t\n\v\f\r ", CENTER_JUSTIFY, 5, 0, spaces(5)},
      {"blanks only: left", " \t\n", LEFT_JUSTIFY, 5, CLIP, spaces(5)},
      {"blanks only: right", "\r\n", RIGHT_JUSTIFY, 5, 0, spaces(5)},
      {"blanks only: width 0", "   ", RIGHT_JUSTIFY, 0, 0, ""},
      {"blanks only: width 0, clip", "   ", CENTER_JUSTIFY, 0, CLIP, ""},
      {"blanks only: type 3", "   ", 3, 5, 0, ""},
      {"one byte: center in 4", "x", CENTER_JUSTIFY, 4, 0, " x  "},
      {"high bytes at the ends stay", "\xB3 a \xB3", LEFT_JUSTIFY, 5, 0, "\xB3 a \xB3"},
      {"high bytes at the ends stay: right", "\xB3 a \xB3", RIGHT_JUSTIFY, 7, 0, "  \xB3 a \xB3"},
      {"high bytes at the ends stay: center clip", "\xB3 a \xB3", CENTER_JUSTIFY, 3, CLIP, " a "},
      {"blanks outside high bytes go",
       " \t\xB3"
       "ab\xB3\n",
       LEFT_JUSTIFY, 0, 0,
       "\xB3"
       "ab\xB3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const string s(row.text);
    // Taken before the calls, so that the last two checks can tell whether the source kept both
    // its buffer and its text. Trimming in place would show up there.
    const char* const buffer = s();
    EXPECT_EQ(contents(s.justify(row.type, row.width, row.clip)), row.expected);
    EXPECT_EQ(contents(lexiweft::justify(s, row.type, row.width, row.clip)), row.expected);
    EXPECT_EQ(s(), buffer);
    EXPECT_STREQ(s(), row.text);
  }
}

TEST(Justify, ClipMayBeOmittedAndIsThenZero) {
  const string s("Hello World.");
  EXPECT_EQ(contents(s.justify(LEFT_JUSTIFY, 8)), "Hello World.");
  EXPECT_EQ(contents(lexiweft::justify(s, LEFT_JUSTIFY, 8)), "Hello World.");
  // Width 14 leaves two spaces for the 12 characters, one on each side.
  EXPECT_EQ(contents(lexiweft::justify(s, CENTER_JUSTIFY, 14)), " Hello World. ");
  EXPECT_EQ(contents(lexiweft::justify(s, RIGHT_JUSTIFY, -3)), "Hello World.");
  EXPECT_EQ(contents(s), "Hello World.");
}

TEST(Justify, AFieldTooWideToHoldThrowsLengthError) {
  const string s("Hello World.");
  for (const int type : {LEFT_JUSTIFY, CENTER_JUSTIFY, RIGHT_JUSTIFY}) {
    SCOPED_TRACE("type " + std::to_string(type));
    EXPECT_THROW(static_cast<void>(s.justify(type, INT_MAX)), std::length_error);
    // An empty text still has to be padded to the full width, so CLIP does not avoid the error
    // here.
    EXPECT_THROW(static_cast<void>(lexiweft::justify(string(), type, INT_MAX, CLIP)),
                 std::length_error);
  }
  EXPECT_EQ(contents(s), "Hello World.");
  // An unknown type ignores the width, so even INT_MAX asks for no room and nothing is thrown.
  EXPECT_EQ(contents(s.justify(3, INT_MAX)), "Hello World.");
}

TEST(Justify, TheResultIsANewValue) {
  const string s("Hello World.");
  // At width 12 there is nothing to trim, pad or cut, so this is the case where handing back the
  // source's own buffer would go unnoticed by a check of the contents. The pointers must differ,
  // and upper-casing the result must not reach s.
  string same = s.justify(LEFT_JUSTIFY, 12);
  EXPECT_NE(same(), s());
  same.toupper();
  EXPECT_EQ(contents(s), "Hello World.");
}

// Each byte value at both ends of a text: the six blanks are trimmed, and
// every other byte, 0x80 to 0xFF included, is kept, in every locale.
TEST(Justify, TrimsExactlyTheSixBlanksInEveryLocale) {
  std::vector<std::locale> locales = installed_locales();
  locales.insert(locales.begin(), std::locale::classic());
  for (const std::locale& locale : locales) {
    SCOPED_TRACE("locale " + locale.name());
    // Constructed inside the loop, so its lifetime is one locale's pass over all 255 byte values.
    const global_locale scope(locale);
    for (int b = 1; b <= 255; ++b) {
      SCOPED_TRACE("byte " + std::to_string(b));
      const char byte = static_cast<char>(b);
      // strchr does not consult the locale, so the expectation stays fixed while the locale
      // changes. It would also match the list's own terminator for a zero byte, hence the first
      // condition.
      const bool blank = byte != '\0' && std::strchr("\t\n\v\f\r ", byte) != nullptr;
      // Two copies at each end show that a whole run is trimmed, not just one byte, and the copy
      // between a and b shows that inner blanks stay. A space gives "a b"; an x keeps all seven
      // characters, "xxaxbxx".
      const std::string text = std::string(2, byte) + "a" + byte + "b" + std::string(2, byte);
      const std::string expected = blank ? std::string("a") + byte + "b" : text;
      const string s(text.c_str());
      // Width 0 without clip neither pads nor cuts, so the result shows the trimming alone.
      EXPECT_EQ(contents(s.justify(LEFT_JUSTIFY, 0)), expected);
      // Two more than the expected length, so exactly two characters of padding go in front: width
      // 5 for a blank, 9 for any other byte. The padding must be spaces even when the trimmed byte
      // was a tab or newline.
      EXPECT_EQ(contents(s.justify(RIGHT_JUSTIFY, static_cast<int>(expected.size()) + 2)),
                "  " + expected);
    }
  }
}

}  // namespace
