// SPDX-License-Identifier: MIT
// index, split, gsub, sub and substr.
//
// Patterns and delimiters are read through their contents pointers before
// anything is installed, so any of them may be the subject itself.

#include <cstring>
#include <memory>

#include "buffer.hpp"
#include "lexiweft/string.hpp"
#include "search.hpp"

namespace lexiweft {

int index(const string& subject, const string& pattern) {
  const char* text = subject();
  const char* wanted = pattern();
  const std::size_t pattern_length = std::strlen(wanted);
  if (pattern_length == 0) {
    return 0;
  }
  const std::size_t length = std::strlen(text);
  if (pattern_length > length) {
    return -1;
  }
  const std::size_t found = searcher(wanted, pattern_length).find(text, length, 0);
  return found == searcher::npos ? -1 : static_cast<int>(found);
}

namespace {

// Gives `element`, fresh from the array's construction and owning its own
// one-byte empty buffer, the piece bytes[0, length). An empty piece keeps
// that buffer, which already holds it.
void install_piece(string& element, const char* bytes, std::size_t length) {
  if (length > 0) {
    char* buffer = allocate(length);
    std::memcpy(buffer, bytes, length);
    buffer_access::replace(element, buffer);
  }
}

}  // namespace

int split(const string& subject, string*& array, const string& delimiter) {
  const char* text = subject();
  const std::size_t length = std::strlen(text);
  const char* cut = delimiter();
  const std::size_t cut_length = std::strlen(cut);

  if (length == 0) {
    array = new string[1];
    return 1;
  }
  if (cut_length == 0) {
    // An empty delimiter cuts between every two bytes.
    std::unique_ptr<string[]> pieces(new string[length]);
    for (std::size_t i = 0; i < length; ++i) {
      install_piece(pieces[i], text + i, 1);
    }
    array = pieces.release();
    return static_cast<int>(length);
  }

  if (cut_length > length) {
    array = new string[1]{subject};
    return 1;
  }
  const searcher finder(cut, cut_length);
  std::unique_ptr<string[]> pieces(new string[1 + finder.count_overlapping(text, length)]);
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t at = finder.find(text, length, 0); at != searcher::npos;
       at = finder.find(text, length, start)) {
    install_piece(pieces[count++], text + start, at - start);
    start = at + cut_length;
  }
  install_piece(pieces[count++], text + start, length - start);
  array = pieces.release();
  return static_cast<int>(count);
}

int gsub(const string& pattern, const string& replacement, string& subject, int limit) {
  const char* text = subject();
  const std::size_t length = std::strlen(text);
  const char* wanted = pattern();
  const std::size_t pattern_length = std::strlen(wanted);
  const char* insert = replacement();
  const std::size_t insert_length = std::strlen(insert);

  if (pattern_length == 0) {
    // The empty pattern matches at every scan position, and the scan resumes
    // where it matched: `limit` copies of the replacement, then the subject.
    if (limit <= 0) {
      return 0;
    }
    const std::size_t prefix = checked_product(insert_length, static_cast<std::size_t>(limit));
    char* buffer = allocate(checked_sum(prefix, length));
    if (insert_length > 0) {
      std::memcpy(buffer, insert, insert_length);
      fill_by_repetition(buffer, insert_length, prefix);
    }
    std::memcpy(buffer + prefix, text, length);
    buffer_access::replace(subject, buffer);
    return limit;
  }
  if (pattern_length > length) {
    return 0;
  }

  // One pass counts the replacements so the result can be sized exactly and
  // checked against the length limit before anything is built.
  const searcher finder(wanted, pattern_length);
  const auto bound = limit > 0 ? static_cast<std::size_t>(limit) : searcher::npos;
  std::size_t count = 0;
  for (std::size_t at = finder.find(text, length, 0); at != searcher::npos && count < bound;
       at = finder.find(text, length, at + pattern_length)) {
    ++count;
  }
  if (count == 0) {
    return 0;
  }
  const std::size_t kept = length - count * pattern_length;
  char* buffer = allocate(checked_sum(kept, checked_product(insert_length, count)));

  char* out = buffer;
  std::size_t start = 0;
  for (std::size_t done = 0; done < count; ++done) {
    const std::size_t at = finder.find(text, length, start);
    std::memcpy(out, text + start, at - start);
    out += at - start;
    std::memcpy(out, insert, insert_length);
    out += insert_length;
    start = at + pattern_length;
  }
  std::memcpy(out, text + start, length - start);
  buffer_access::replace(subject, buffer);
  return static_cast<int>(count);
}

int sub(const string& pattern, const string& replacement, string& subject) {
  return gsub(pattern, replacement, subject, 1);
}

string substr(const string& subject, int position, int max_count) {
  return subject.mid(position, max_count);
}

}  // namespace lexiweft
