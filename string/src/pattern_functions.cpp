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

using internal::buffer_access;
using internal::searcher;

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

// Gives `element`, fresh from `new_array_without_buffers`, its own buffer
// holding the piece bytes[0, length).
void install_piece(string& element, const char* bytes, std::size_t length) {
  buffer_access::replace(element, internal::copied(bytes, length));
}

// A new array of `count` elements for split, each of which the caller then
// gives its piece; the elements that get none own an empty buffer, as a
// default-constructed string does. If an allocation fails, the array and
// every buffer given so far are released.
class split_array {
 public:
  explicit split_array(std::size_t count)
      : elements_(internal::new_array_without_buffers(count)), count_(count) {}

  void give(const char* bytes, std::size_t length) {
    install_piece(elements_[given_++], bytes, length);
  }

  // The array, to the caller; the elements past the pieces get their empty
  // buffers.
  string* release() {
    for (std::size_t i = given_; i < count_; ++i) {
      install_piece(elements_[i], "", 0);
    }
    return elements_.release();
  }

  [[nodiscard]] int given() const noexcept { return static_cast<int>(given_); }

 private:
  std::unique_ptr<string[]> elements_;
  std::size_t count_;
  std::size_t given_ = 0;
};

}  // namespace

int split(const string& subject, string*& array, const string& delimiter) {
  const char* text = subject();
  const std::size_t length = std::strlen(text);
  const char* cut = delimiter();
  const std::size_t cut_length = std::strlen(cut);

  if (length == 0 || cut_length > length) {
    split_array pieces(1);
    pieces.give(text, length);
    array = pieces.release();
    return 1;
  }
  if (cut_length == 0) {
    // An empty delimiter cuts between every two bytes.
    split_array pieces(length);
    for (std::size_t i = 0; i < length; ++i) {
      pieces.give(text + i, 1);
    }
    array = pieces.release();
    return pieces.given();
  }

  const searcher finder(cut, cut_length);
  split_array pieces(1 + finder.count_overlapping(text, length));
  std::size_t start = 0;
  for (std::size_t at = finder.find(text, length, 0); at != searcher::npos;
       at = finder.find(text, length, start)) {
    pieces.give(text + start, at - start);
    start = at + cut_length;
  }
  pieces.give(text + start, length - start);
  const int count = pieces.given();
  array = pieces.release();
  return count;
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
    const auto copies = static_cast<std::size_t>(limit);
    const std::size_t prefix = internal::checked_product(insert_length, copies);
    char* buffer = internal::allocate(internal::checked_sum(prefix, length));
    internal::write_repeated(buffer, insert, insert_length, copies);
    internal::copy_bytes(buffer + prefix, text, length);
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
  char* buffer = internal::allocate(
      internal::checked_sum(kept, internal::checked_product(insert_length, count)));

  char* out = buffer;
  std::size_t start = 0;
  for (std::size_t done = 0; done < count; ++done) {
    const std::size_t at = finder.find(text, length, start);
    internal::copy_bytes(out, text + start, at - start);
    out += at - start;
    internal::copy_bytes(out, insert, insert_length);
    out += insert_length;
    start = at + pattern_length;
  }
  internal::copy_bytes(out, text + start, length - start);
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
