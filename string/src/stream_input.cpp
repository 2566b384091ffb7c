// SPDX-License-Identifier: MIT
// Reading strings from streams: getline and operator>>.
//
// The standard forms for std::string do the reading, so that every stream
// state, the sentry, width() and exceptions() behave exactly as they do
// for a std::string; the string is then given the bytes read.

#include <istream>
#include <string>
#include <string_view>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft {

namespace {

// Gives `s` the bytes read, up to a NUL among them, unless reading ran out
// of memory (badbit), which leaves `s` as it was.
void take(std::istream& in, string& s, const std::string& read) {
  if (in.bad()) {
    return;
  }
  const std::string_view contents = internal::up_to_nul(read);
  internal::buffer_access::replace(s, internal::copied(contents.data(), contents.size()));
}

}  // namespace

std::istream& getline(std::istream& in, string& s, char delimiter) {
  // std::getline empties its string only when its sentry lets it read,
  // which it does exactly when the stream is good.
  const bool reads = in.good();
  std::string line;
  std::getline(in, line, delimiter);
  if (reads) {
    take(in, s, line);
  }
  return in;
}

std::istream& operator>>(std::istream& in, string& s) {
  // std::string's >> empties its string once its sentry lets it read: when
  // the stream is good and, if it skips whitespace, input follows the
  // whitespace. Then at least one byte is read, unless whitespace is not
  // skipped and comes first.
  const bool reads = in.good();
  std::string word;
  in >> word;
  const bool skips = (in.flags() & std::ios_base::skipws) != 0;
  if (reads && (!word.empty() || !skips)) {
    take(in, s, word);
  }
  return in;
}

}  // namespace lexiweft
