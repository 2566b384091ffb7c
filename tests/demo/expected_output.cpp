// SPDX-License-Identifier: MIT
#include "expected_output.hpp"

#include <iterator>
#include <stdexcept>

namespace lexiweft_demo_test {

namespace {

// A title line: the text between the given runs of blanks, 78 columns.
std::string title_line(int before, std::string_view text, int after) {
  // The casts take the counts as they are, so a negative count would become a huge size and the
  // string constructor would throw. The width is not checked here: each caller's three parts have
  // to add up to 78, as in 29 blanks + 20 characters + 29 blanks.
  return std::string(static_cast<std::size_t>(before), ' ') + std::string(text) +
         std::string(static_cast<std::size_t>(after), ' ');
}

// The blanks on both sides are counted by hand and are part of the bytes compared, trailing ones
// included. Where a text has an odd length the spare blank goes to the right: "or <Ctrl>C to
// exit..." has 21 characters, so 28 go before it and 29 after.
std::string title_page() {
  return "\n\n\n\n\n\n\n\n" + title_line(29, "Lexiweft Version 1.1", 29) + "\n" +
         title_line(29, "Written by Ostrevan", 30) + "\n\n" +
         title_line(21, "Demonstration of methods & operators", 21) + "\n\n" +
         title_line(27, "Hit any key to continue,", 27) + "\n" +
         title_line(28, "or <Ctrl>C to exit...", 29) + "\n";
}

// Entry i holds page i + 1, because the title page is built separately. Adjacent literals join
// into one entry, so only the comma after the last line of a page separates it from the next. The
// pages share the demonstration's strings: str1 turns to upper case on page 8, and pages 9 and 12
// show it so. A hex escape takes in every hex digit that follows, so text beginning with 0-9 or
// a-f straight after \xB3 must start a new literal.
const std::string_view later_pages[] = {
    // 1: construction and access
    "First, create a string and assign it \"Hello World.\"\n"
    "\n"
    "string str1 = \"Hello World.\";\n"
    "\n"
    "The string contents are returned by the () operator:\n"
    "\n"
    "str1() = Hello World.\n"
    "\n"
    "The length of str1 is given by the len() member function:\n"
    "\n"
    "str1.len() = 12\n"
    "\n"
    "Placing a number in the () operator returns the substring\n"
    "  of the string starting at that number:\n"
    "\n"
    "str1(6) = World.\n"
    "\n"
    "The nth character is returned by the [] operator:\n"
    "\n"
    "str1[6] = W\n"
    "\n",

    // 2: repetition
    "Let's create a new string that's equal to str1*2:\n"
    "\n"
    "string str2 = str1*2;\n"
    "str2() = Hello World.Hello World.\n"
    "\n"
    "Now multiply str2 by 2:\n"
    "\n"
    "str2 *= 2;\n"
    "str2() = Hello World.Hello World.Hello World.Hello World.\n"
    "\n",

    // 3: concatenation
    "Create a new string with the contents \"only\":\n"
    "\n"
    "string str3 = \"only\";\n"
    "\n"
    "Now use the + operator to add to it:\n"
    "\n"
    "str3 = \"This is \" + str3 + \" a test\";\n"
    "str3() = This is only a test\n"
    "\n",

    // 4: appending and substrings
    "Create a new string and use the += operator to append to it:\n"
    "\n"
    "string str4 = \"Please \";\n"
    "str4 += \"stand by...\";\n"
    "str4() = Please stand by...\n"
    "\n"
    "Use the left(), mid(), & right() functions to return substrings:\n"
    "\n"
    " left(str4, 6)    = Please\n"
    "  mid(str4, 7, 5) = stand\n"
    "right(str4, 5)    = by...\n"
    "\n"
    "We could also use the member functions to do the same:\n"
    "\n"
    "  str4.left(6)    = Please\n"
    "   str4.mid(7, 5) = stand\n"
    " str4.right(5)    = by...\n"
    "\n",

    // 5: character multiplier
    "Create multiple characters by passing an optional multiplier to\n"
    "  the string constructor:\n"
    "\n"
    "string str5 = \"/* \" + string('-', 40) + \" */\";\n"
    "str5() = /* ---------------------------------------- */\n",

    // 6: justification; \xB3 is the frame byte
    "The justify function will expand a string to a total width of n\n"
    "  by adding blanks and justify the non-blank portion:\n"
    "\n"
    "string str6 = str1;\n"
    "str6a = \"\xB3\" + str6.justify(LEFT_JUSTIFY, 20)   + \"\xB3\";\n"
    "str6b = \"\xB3\" + str6.justify(CENTER_JUSTIFY, 20) + \"\xB3\";\n"
    "str6c = \"\xB3\" + str6.justify(RIGHT_JUSTIFY, 20)  + \"\xB3\";\n"
    "str6a() = \xB3"
    "Hello World.        \xB3\n"
    "str6b() = \xB3    Hello World.    \xB3\n"
    "str6c() = \xB3        Hello World.\xB3\n"
    "\n"
    "Here's what happens when clipping is used:\n"
    "\n"
    "str6a = \"\xB3\" + str6.justify(LEFT_JUSTIFY, 8, CLIP)   + \"\xB3\";\n"
    "str6b = \"\xB3\" + str6.justify(CENTER_JUSTIFY, 8, CLIP) + \"\xB3\";\n"
    "str6c = \"\xB3\" + str6.justify(RIGHT_JUSTIFY, 8, CLIP)  + \"\xB3\";\n"
    "str6a() = \xB3"
    "Hello Wo\xB3\n"
    "str6b() = \xB3"
    "llo Worl\xB3\n"
    "str6c() = \xB3o World.\xB3\n",

    // 7: equality
    "The == operator will work for string == string, string == char*,\n"
    "  or for char* == string:\n"
    "\n"
    "str1 == \"Hello World.\"\n"
    "\"Hello World.\" == str1\n",

    // 8: case conversion
    "The C-style function toupper() will return the upper case version\n"
    "  of a string without changing the string itself, whereas the\n"
    "  member function toupper() will convert the string internally:\n"
    "\n"
    "str1() = Hello World.\n"
    "toupper(str1) = HELLO WORLD.\n"
    "str1() = Hello World.\n"
    "str1.toupper();\n"
    "str1() = HELLO WORLD.\n",

    // 9: index
    "The following are AWK functions.\n"
    "\n"
    "index() returns the location of a substring in a string:\n"
    "\n"
    "str1() = HELLO WORLD.\n"
    "pos = index(str1, \"WOR\");\n"
    "pos = 6\n",

    // 10: split
    "split() will split a string at a given substring delimiter:\n"
    "\n"
    "string str7 = \"d:\\prog\\kestro\\str\";\n"
    "num = split(str7, array, \"\\\");\n"
    "\n"
    "In this example, str7 is split using the \\ character as the\n"
    "  delimiter. The results are placed in array, which now contains:\n"
    "\n"
    "array[0] = d:\n"
    "array[1] = prog\n"
    "array[2] = kestro\n"
    "array[3] = str\n"
    "\n",

    // 11: gsub
    "gsub() performs a global substitution. In this example, we want to\n"
    "  replace all \\'s with /'s:\n"
    "\n"
    "str7() = d:\\prog\\kestro\\str\n"
    "i = gsub(\"\\\", \"/\", str7);\n"
    "str7() = d:/prog/kestro/str\n"
    "i=3\n",

    // 12: sub
    "sub() performs a one-time substitution:\n"
    "\n"
    "str1() = HELLO WORLD.\n"
    "i = sub(\"LO\", \"P ME,\", str1);\n"
    "str1() = HELP ME, WORLD.\n"
    "i = 1\n",

    // 13: substr
    "substr() returns a substring of the string starting at n. If a\n"
    "  a third parameter is given, it represents the maximum number\n"
    "  of characters to return\n"
    "\n"
    "str3() = This is only a test\n"
    "substr(str3, 8) = only a test\n"
    "\n"
    "str4() = Please stand by...\n"
    "substr(str4, 7, 5) = stand\n",
};
// This catches a page added to the table without its text, and a lost comma that merges two pages.
// It compares only the counts, so pages in the wrong order still compile.
static_assert(std::size(later_pages) == page_count - 1,
              "every page of the program's table but the title page is written out here");

}  // namespace

std::string page_text(int page) {
  if (page == 0) {
    return title_page();
  }
  // Page 0 has returned already, so what passes here gives an index from 0 to page_count - 2, all
  // inside the array.
  if (page < 0 || page >= page_count) {
    throw std::out_of_range("no such page");
  }
  // The shift by one skips the title page: page 6, justification, is later_pages[5].
  return std::string(later_pages[page - 1]);
}

std::string screen(int keys) {
  if (keys == 0) {
    return std::string(clear_screen) + page_text(0);
  }
  // Unlike in page_text(), page_count itself is allowed, since it stands for the screen after the
  // last key.
  if (keys < 0 || keys > page_count) {
    throw std::out_of_range("no such screen");
  }
  // The condition keeps page_count away from page_text(), which would throw for it. The newline is
  // the one written after the key, so the title page, which no key precedes, has none.
  return std::string(clear_screen) + "\n" + (keys < page_count ? page_text(keys) : "");
}

std::string output_after(int keys) {
  std::string output;
  // The bound is inclusive: 0 keys give the title screen alone, and page_count keys give
  // page_count + 1 screens. Too large a count throws from screen(), but a negative one skips the
  // loop and returns an empty string.
  for (int k = 0; k <= keys; ++k) {
    output += screen(k);
  }
  return output;
}

std::string as_terminal_shows(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    // A '\r' already there is not looked for, so a second pass would turn "\r\n" into "\r\r\n";
    // convert only once.
    if (c == '\n') {
      shown += '\r';
    }
    shown += c;
  }
  return shown;
}

// Each frame grows from one byte to three, so byte offsets shift after the first one. Text already
// converted must not be passed again: its byte 0xE2 would throw.
std::string in_utf8(std::string_view bytes) {
  std::string converted;
  for (const char c : bytes) {
    if (c == '\xB3') {
      converted += "\xE2\x94\x82";  // U+2502 BOX DRAWINGS LIGHT VERTICAL
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      throw std::invalid_argument("a byte that no page writes");
    } else {
      converted += c;
    }
  }
  return converted;
}

// One byte replaces one byte, so length and columns stay as they were, unlike in in_utf8().
std::string in_ascii(std::string_view bytes) {
  std::string converted;
  for (const char c : bytes) {
    if (c == '\xB3') {
      converted += '|';
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      // Throwing makes a stray byte in the page texts show up at once, rather than as a puzzling
      // mismatch with the program's output.
      throw std::invalid_argument("a byte that no page writes");
    } else {
      converted += c;
    }
  }
  return converted;
}

// A const at namespace scope is local to its source file by default; the extern declaration in the
// header is what lets the tests link to this one.
const std::string_view usage =
    "Usage: lexiweft-demo [-h | --help | --version]\n"
    "Shows the lexiweft::string library at work, one page at a time.\n"
    "\n"
    "Keys:\n"
    "  any key   the next page\n"
    "  Ctrl-C    end the demonstration\n"
    "  Ctrl-Z    suspend it (the terminal's suspend key); fg resumes it\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n";

// Apart from the Ctrl-Z line this repeats the text above, so a change to a shared line has to be
// made in both.
const std::string_view windows_usage =
    "Usage: lexiweft-demo [-h | --help | --version]\n"
    "Shows the lexiweft::string library at work, one page at a time.\n"
    "\n"
    "Keys:\n"
    "  any key   the next page\n"
    "  Ctrl-C    end the demonstration\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n";

// The macro has to expand to a string literal, since it is joined with its neighbours at compile
// time.
std::string version_line() { return "lexiweft-demo " LEXIWEFT_PROJECT_VERSION "\n"; }

}  // namespace lexiweft_demo_test
