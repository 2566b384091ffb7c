// SPDX-License-Identifier: MIT
// A program that uses Lexiweft only through what an installation provides:
// the public header and the library. run.sh compares its output.
#include <iostream>
#include <unordered_set>

#include <lexiweft/string.hpp>

int main() {
  lexiweft::string path("d:\\prog\\kestro\\str");
  const int replaced = gsub("\\", "/", path);
  std::cout << path << ' ' << replaced << '\n';

  const lexiweft::string title = lexiweft::string("Lexiweft").justify(lexiweft::CENTER_JUSTIFY, 14);
  std::cout << "[" + title + "]" << '\n';

  const std::unordered_set<lexiweft::string> words{"to", "be", "or", "not", "to", "be"};
  std::cout << words.size() << ' ' << words.count(lexiweft::string("b") + "e") << '\n';
  return 0;
}
