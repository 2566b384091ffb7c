// SPDX-License-Identifier: MIT
// A program built against 1.1's header (include/, as 1.1 installed it),
// which the ABI step links with the current shared library and runs: it
// calls each reader that 1.1 exported and later versions made inline, and
// hands strings that 1.1's inline moves left empty to the library, which
// assigns, appends to, converts, splits and releases them. It prints what
// differs from 1.1's results and ends with status 1 if anything does.

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "lexiweft/string.hpp"

namespace {

int failures = 0;

void expect(bool holds, const char* what) {
  if (!holds) {
    std::printf("1.1 program: %s does not hold\n", what);
    ++failures;
  }
}

#define EXPECT(condition) expect((condition), #condition)

void readers() {
  const lexiweft::string s("Hello World.");
  EXPECT(s.len() == 12);
  EXPECT(std::strcmp(s(), "Hello World.") == 0);
  EXPECT(std::strcmp(s(6), "World.") == 0);
  EXPECT(std::strcmp(s(99), "") == 0);
  EXPECT(s[1] == 'e' && s[12] == '\0' && s[-1] == '\0');
  EXPECT(s.c_str() == s());
  EXPECT(s.view() == std::string_view("Hello World."));
  EXPECT(std::distance(s.begin(), s.end()) == 12);
}

// Each string moved from here holds 1.1's moved-from buffer, which the
// library must read as "" and never release.
void moved_from_strings() {
  lexiweft::string a("moved");
  lexiweft::string b(std::move(a));
  EXPECT(a.len() == 0 && a == "" && a.view().empty());
  a = "assigned";
  EXPECT(a == "assigned");

  lexiweft::string c(std::move(b));
  c += "!";
  EXPECT(c == "moved!" && b == "");
  b += "appended";
  EXPECT(b == "appended");

  lexiweft::string d;
  d = std::move(c);
  c.toupper();
  c = c + "x" + d;
  EXPECT(c == "xmoved!");

  lexiweft::string e(std::move(d));
  EXPECT(lexiweft::gsub("o", "0", d) == 0 && d == "");
  lexiweft::string* pieces = nullptr;
  EXPECT(lexiweft::split(d, pieces, ",") == 1 && pieces[0] == "");
  delete[] pieces;
  EXPECT(lexiweft::split(e, pieces, "o") == 2);
  lexiweft::string first(std::move(pieces[0]));
  delete[] pieces;
  EXPECT(first == "m");
  EXPECT(lexiweft::index(e, "v") == 2 && lexiweft::substr(e, 2, 3) == "ved");
}

}  // namespace

int main() {
  readers();
  moved_from_strings();
  if (failures == 0) {
    std::printf("1.1 program: every check holds\n");
  }
  return failures == 0 ? 0 : 1;
}
