// SPDX-License-Identifier: MIT
// Uses Lexiweft in a program without exceptions. With no argument it prints
// what .ci/steps/no-exceptions.sh expects. `too-long` asks for contents past
// string::max_length and `large` for the longest contents there can be
// (more than a limited heap holds): each of those must end the program with
// one line on standard error.
#include <cstring>
#include <iostream>

#include <lexiweft/string.hpp>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "too-long") == 0) {
    const lexiweft::string s('x', lexiweft::string::max_length + 1);
    std::cout << s.len() << '\n';
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "large") == 0) {
    const lexiweft::string s('x', lexiweft::string::max_length);
    std::cout << s.len() << '\n';
    return 0;
  }
  lexiweft::string path("d:\\prog\\kestro\\str");
  const int replaced = gsub("\\", "/", path);
  std::cout << path << ' ' << replaced << '\n';

  lexiweft::string* pieces = nullptr;
  const int count = split("to be or not", pieces, " ");
  std::cout << count << ' ' << pieces[3] << '\n';
  delete[] pieces;

  std::cout << "[" + lexiweft::string("ab", 3).justify(lexiweft::CENTER_JUSTIFY, 10) + "]\n";
  return 0;
}
