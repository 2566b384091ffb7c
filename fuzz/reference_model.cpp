// SPDX-License-Identifier: MIT
#include "reference_model.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace reference {

namespace {

// Where the model fails, the library fails too: in a build without
// exceptions (WebAssembly under WASI) both end the program.
template <class Error>
[[noreturn]] void fail(const Error& error) {
#if defined(__cpp_exceptions)
  // Error is deduced from the argument, so the exception keeps its exact type and a caller can
  // tell too_big from std::length_error.
  throw error;
#else
  static_cast<void>(error);
  std::abort();
#endif
}

std::string text_of(const char* text) {
  return text != nullptr ? std::string(text) : std::string();
}

// Every result length goes through here before the result is built, so an
// over-long result fails before anything is changed, exactly as the library
// must.
void check_length(std::int64_t length) {
  // The larger bound is tested first, so a length past both reports std::length_error and not
  // too_big. A length of 65536 passes both tests, while 65537 ends in too_big.
  if (length > max_length) {
    fail(std::length_error("result longer than max_length"));
  }
  if (length > build_limit) {
    fail(too_big{});
  }
}

// Lengths are signed 64-bit so that they can be subtracted from and compared with negative
// positions without wrapping.
std::int64_t size_of(const std::string& s) { return static_cast<std::int64_t>(s.size()); }

bool is_blank(char c) {
  return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

// The pattern's bytes equal the subject's from p on; never true when fewer
// than pattern.size() bytes remain, because the subject's NUL ends the
// comparison there.
bool matches_at(const std::string& subject, std::int64_t p, const std::string& pattern) {
  // An empty pattern passes this test at each p from 0 up to and including the subject's size,
  // which index and gsub depend on.
  if (p < 0 || p + size_of(pattern) > size_of(subject)) {
    return false;
  }
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (subject[static_cast<std::size_t>(p) + i] != pattern[i]) {
      return false;
    }
  }
  return true;
}

// The narrowing to int holds because justify has already passed the full width through
// check_length.
std::string spaces(std::int64_t n) { return make_repeated(' ', static_cast<int>(n)); }

// The end of a string reads as 0, so a proper prefix sorts first: "ab" against "abc" gives 0 - 99
// = -99. The loop stops at the latest one step past the longer string, where both sides read 0.
int byte_compare(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  for (;;) {
    const int x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const int y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    if (x != y || x == 0) {
      return x - y;
    }
    ++i;
  }
}

}  // namespace

std::string make_empty() { return {}; }

std::string make_repeated(char c, int count) {
  if (count <= 0) {
    return {};
  }
  // The buffer holds count bytes even when c is NUL and the contents are "".
  check_length(count);
  if (c == '\0') {
    return {};
  }
  std::string run(static_cast<std::size_t>(count), c);
  return run;
}

std::string make_repeated(const char* text, int multiplier) {
  return make_repeated(text_of(text), multiplier);
}

std::string make_repeated(const std::string& source, int multiplier) {
  if (multiplier < 1 || source.empty()) {
    return {};
  }
  // The product is taken in 64 bits, so an int overflow cannot hide an over-long result. Since the
  // source has at least one byte here, passing the check also bounds the number of loop rounds.
  check_length(size_of(source) * multiplier);
  std::string result = source;
  for (int i = 1; i < multiplier; ++i) {
    result += source;
  }
  return result;
}

void assign(std::string& self, const std::string& source) { self = source; }

void assign(std::string& self, const char* text) { self = text_of(text); }

void assign(std::string& self, char c) { self = c == '\0' ? std::string() : std::string(1, c); }

// A negative position gives the whole string, not "". The test against the size comes before
// substr because std::string::substr throws for a position past the end; a position equal to the
// size gives "".
std::string tail(const std::string& s, int pos) {
  if (pos < 0) {
    return s;
  }
  if (pos > size_of(s)) {
    return {};
  }
  return s.substr(static_cast<std::size_t>(pos));
}

char at(const std::string& s, int pos) {
  if (pos < 0 || pos >= size_of(s)) {
    return '\0';
  }
  return s[static_cast<std::size_t>(pos)];
}

void append(std::string& self, char c) {
  // The NUL returns before the length check, so adding it to a string already at the limit
  // succeeds and changes nothing.
  if (c == '\0') {
    return;
  }
  check_length(size_of(self) + 1);
  self += c;
}

void append(std::string& self, const char* text) { append(self, text_of(text)); }

void append(std::string& self, const std::string& other) {
  // The check runs before the change, so a failure leaves self as it was. `other` may be self,
  // since std::string can append its own contents.
  check_length(size_of(self) + size_of(other));
  self += other;
}

std::string concatenate(const std::string& lhs, const char* rhs) {
  std::string work = lhs;
  append(work, rhs);
  return work;
}

std::string concatenate(const char* lhs, const std::string& rhs) {
  std::string work = text_of(lhs);
  append(work, rhs);
  return work;
}

std::string concatenate(const std::string& lhs, const std::string& rhs) {
  std::string work = lhs;
  append(work, rhs);
  return work;
}

std::string text_part(const char* text) { return text_of(text); }

std::string character_part(char c) { return c == '\0' ? std::string() : std::string(1, c); }

// Without a NUL, find gives npos and substr then returns all the bytes.
std::string view_part(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

std::string concat(const std::vector<std::string>& parts) {
  std::int64_t total = 0;
  for (const std::string& part : parts) {
    total += size_of(part);
  }
  // One check on the 64-bit total covers the whole result, so the loop below appends without
  // checking.
  check_length(total);
  std::string result;
  for (const std::string& part : parts) {
    result += part;
  }
  return result;
}

// Empty elements still get their separators: "a", "" and "b" joined with "," give "a,,b". No
// elements give "".
std::string join(const std::vector<std::string>& elements, const std::string& separator) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) {
      parts.push_back(separator);
    }
    parts.push_back(elements[i]);
  }
  return concat(parts);
}

void builder_append(std::string& contents, const std::string& part) { append(contents, part); }

void builder_reserve(std::size_t n) {
  // Room for a size the model would not build is not tried either.
  if (n > static_cast<std::uint64_t>(max_length)) {
    fail(std::length_error("room past max_length"));
  }
  // The cast cannot change the value, as n is at most max_length here. What is left for
  // check_length to refuse is a size above build_limit, with too_big.
  check_length(static_cast<std::int64_t>(n));
}

// A count of 1 or less, zero and negatives included, returns s unchanged, whereas make_repeated
// gives "" for a multiplier below 1.
std::string times(const std::string& s, int n) {
  std::string work = s;
  if (n > 1 && !s.empty()) {
    check_length(size_of(s) * n);
    for (int i = 1; i < n; ++i) {
      append(work, s);
    }
  }
  return work;
}

// The product is complete before the assignment, so a failure in times leaves self untouched.
void times_assign(std::string& self, int n) { self = times(self, n); }

std::string mid(const std::string& s, int pos, int n) {
  if (n <= 0) {
    return {};
  }
  // The result is the overlap of [pos, pos + n) with [0, size). For "hello", pos -2 and n 4, lo is
  // 0 and hi is min(2, 5) = 2, which gives "he". The end is summed in 64 bits because pos + n may
  // exceed INT_MAX.
  const std::int64_t lo = std::max<std::int64_t>(pos, 0);
  const std::int64_t hi = std::min<std::int64_t>(static_cast<std::int64_t>(pos) + n, size_of(s));
  if (lo >= hi) {
    return {};
  }
  return s.substr(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
}

std::string left(const std::string& s, int n) { return mid(s, 0, n); }

std::string right(const std::string& s, int n) {
  if (n <= 0) {
    return {};
  }
  // The position goes negative when n exceeds the size, and mid clips it: for "abc" and n 5 it is
  // -2, the end is 3, and the whole string comes back.
  return mid(s, static_cast<int>(size_of(s) - n), n);
}

std::string to_upper(const std::string& s) {
  std::string work = s;
  for (char& c : work) {
    // The explicit range leaves bytes outside a to z alone whatever the locale, those above 127
    // included.
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return work;
}

std::string to_lower(const std::string& s) {
  std::string work = s;
  for (char& c : work) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return work;
}

// Blanks are trimmed from both ends first, and the trimmed length t is then compared with the
// width. Type 0 keeps the text at the left, 1 centres it and 2 puts it at the right; for other
// types the trimmed text is returned as it is.
std::string justify(const std::string& s, int type, int width, int clip) {
  const std::int64_t w = std::max(width, 0);
  const bool clipping = clip != 0;

  std::int64_t start = 0;
  while (start < size_of(s) && is_blank(s[static_cast<std::size_t>(start)])) {
    ++start;
  }
  std::int64_t end = size_of(s) - 1;
  // The bound at start matters for a string of blanks only: start is then the size and end is one
  // less, so t becomes 0.
  while (end >= start && is_blank(s[static_cast<std::size_t>(end)])) {
    --end;
  }
  const std::int64_t t = end - start + 1;
  std::string work = mid(s, static_cast<int>(start), static_cast<int>(t));

  if (t >= w && !clipping) {
    return work;
  }
  const int wi = static_cast<int>(w);
  if (t > w) {
    switch (type) {
      case 0:
        return left(work, wi);
      case 1:
        // Clipping to the centre drops the odd byte at the right: "abcdef" at width 3 starts at (6
        // - 3) / 2 = 1 and gives "bcd".
        return mid(work, static_cast<int>((t - w) / 2), wi);
      case 2:
        return right(work, wi);
      default:
        return work;
    }
  }
  // This comes before the width check, so an unknown type does not fail however large the width
  // is.
  if (type < 0 || type > 2) {
    return work;
  }
  check_length(w);
  switch (type) {
    case 0:
      return concatenate(work, spaces(w - t));
    case 1:
      // The right padding is derived so that the sum is exactly w, with an odd space going to the
      // right: for w = 8 and t = 3 there are 5 / 2 = 2 spaces before and 8 - 11 / 2 = 3 after.
      return concatenate(concatenate(spaces((w - t) / 2), work), spaces(w - (w + t) / 2));
    default:
      return concatenate(spaces(w - t), work);
  }
}

int holds(relation r, const std::string& lhs, const std::string& rhs) {
  const int v = byte_compare(lhs, rhs);
  switch (r) {
    case relation::eq:
      return v == 0 ? 1 : 0;
    case relation::ne:
      return v != 0 ? 1 : 0;
    case relation::lt:
      return v < 0 ? 1 : 0;
    case relation::gt:
      return v > 0 ? 1 : 0;
    case relation::le:
      return v <= 0 ? 1 : 0;
    case relation::ge:
      return v >= 0 ? 1 : 0;
  }
  return 0;
}

int holds(relation r, const std::string& lhs, const char* rhs) {
  return holds(r, lhs, text_of(rhs));
}

int holds(relation r, const char* lhs, const std::string& rhs) {
  return holds(r, text_of(lhs), rhs);
}

// Positions count from 0, and -1 means no match. An empty pattern is found at 0, even in an empty
// subject.
int index(const std::string& subject, const std::string& pattern) {
  for (std::int64_t p = 0; p + size_of(pattern) <= size_of(subject); ++p) {
    if (matches_at(subject, p, pattern)) {
      return static_cast<int>(p);
    }
  }
  return -1;
}

split_result split(const std::string& subject, const std::string& delimiter) {
  const std::int64_t length = size_of(subject);
  const std::int64_t d = size_of(delimiter);
  split_result result;

  // An empty subject does not enter here, whatever the delimiter; it skips both loops below and
  // gives one empty piece.
  if (d == 0 && length > 0) {
    for (const char c : subject) {
      result.array.emplace_back(1, c);
    }
    result.count = static_cast<int>(length);
    return result;
  }

  std::int64_t n = 1;
  // This counts matches at every position, overlapping ones too, so the array can be larger than
  // the count. Splitting "aaaa" by "aa" matches at 0, 1 and 2 and allocates 4 elements, but the
  // scan below stores only 3 pieces.
  for (std::int64_t p = 0; p < length; ++p) {
    if (matches_at(subject, p, delimiter)) {
      ++n;
    }
  }
  result.array.assign(static_cast<std::size_t>(n), std::string());

  std::int64_t p = 0;
  std::int64_t q = 0;
  std::size_t k = 0;
  while (p < length) {
    if (matches_at(subject, p, delimiter)) {
      result.array[k++] = mid(subject, static_cast<int>(q), static_cast<int>(p - q));
      p += d;
      q = p;
    } else {
      ++p;
    }
  }
  // The last piece is stored even when empty, so a subject ending in the delimiter yields a final
  // "".
  result.array[k++] = mid(subject, static_cast<int>(q), static_cast<int>(length - q));
  result.count = static_cast<int>(k);
  return result;
}

int gsub(const std::string& pattern, const std::string& replacement, std::string& subject,
         int limit) {
  // The subject is only assigned at the end, so a pattern or replacement
  // that is the subject itself reads as it was throughout.
  const std::string& pat = pattern;
  const std::string& rep = replacement;
  const std::int64_t p_len = size_of(pat);
  const std::int64_t r_len = size_of(rep);

  if (p_len == 0) {
    // With an empty pattern a limit of zero or less replaces nothing. With any other pattern such
    // a limit never equals c, so every match is replaced.
    if (limit <= 0) {
      return 0;
    }
    check_length(size_of(subject) + static_cast<std::int64_t>(limit) * r_len);
    // An empty pattern matches at every scan position, so the scan inserts
    // the replacement `limit` times in front of the subject. Beyond a few
    // hundred steps, build that directly instead of replaying every
    // rebuild.
    if (limit > 256) {
      std::string work;
      // An empty replacement passes the length check at any limit, so this guard avoids up to
      // INT_MAX rounds that would add nothing.
      if (r_len > 0) {
        for (int i = 0; i < limit; ++i) {
          work += rep;
        }
      }
      subject = work + subject;
      return limit;
    }
  }

  std::string work = subject;
  std::int64_t p = 0;
  int c = 0;
  for (;;) {
    const std::int64_t length = size_of(work);
    // The length is read afresh each round because work changes size. A pattern longer than work
    // makes the right side negative and ends the scan at once.
    if (p > length - p_len) {
      break;
    }
    if (matches_at(work, p, pat)) {
      // A failure here leaves the caller's subject unchanged, as only work has been edited so far.
      check_length(length - p_len + r_len);
      work = concatenate(concatenate(left(work, static_cast<int>(p)), rep),
                         right(work, static_cast<int>(length - p - p_len)));
      ++c;
      if (c == limit) {
        break;
      }
      // The scan resumes after the inserted text, so a replacement is not searched again.
      // Replacing "a" by "aa" in "aa" gives "aaaa" and a count of 2.
      p += r_len;
    } else {
      ++p;
    }
  }
  subject = work;
  return c;
}

int sub(const std::string& pattern, const std::string& replacement, std::string& subject) {
  return gsub(pattern, replacement, subject, 1);
}

std::string substr(const std::string& subject, int position, int max_count) {
  return mid(subject, position, max_count);
}

std::string from_bytes(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

std::string one_byte(char c) { return c == '\0' ? std::string() : std::string(1, c); }

namespace {

// The order of every byte of two views, unsigned, a proper prefix first.
int view_compare(const std::string& a, const std::string& b) {
  // Unlike byte_compare, this goes by the sizes and not by a NUL, so "a" sorts before "a" followed
  // by a NUL byte instead of equal to it.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int x = static_cast<unsigned char>(a[i]);
    const int y = static_cast<unsigned char>(b[i]);
    if (x != y) {
      return x - y;
    }
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int answer(relation r, int order) {
  switch (r) {
    case relation::eq:
      return order == 0 ? 1 : 0;
    case relation::ne:
      return order != 0 ? 1 : 0;
    case relation::lt:
      return order < 0 ? 1 : 0;
    case relation::gt:
      return order > 0 ? 1 : 0;
    case relation::le:
      return order <= 0 ? 1 : 0;
    case relation::ge:
      return order >= 0 ? 1 : 0;
  }
  return 0;
}

}  // namespace

int holds_against_view(relation r, const std::string& lhs, const std::string& view) {
  return answer(r, view_compare(lhs, view));
}

int view_holds(relation r, const std::string& view, const std::string& rhs) {
  return answer(r, view_compare(view, rhs));
}

std::vector<std::string> split_pieces(const std::string& subject, const std::string& delimiter) {
  const split_result whole = split(subject, delimiter);
  // Elements past count are spare allocation and not pieces, so they are left out.
  return {whole.array.begin(), whole.array.begin() + whole.count};
}

read_result get_line(const std::string& input, std::size_t position, bool good, char delimiter) {
  read_result result;
  result.position = position;
  if (!good) {
    result.fail = true;
    return result;
  }
  result.assigned = true;
  std::size_t extracted = 0;
  while (true) {
    // The end is noticed only when another byte is wanted, so a line closed by its delimiter
    // leaves eof false even if the input stops there. Position must not start beyond the input's
    // size, as the test is for equality.
    if (result.position == input.size()) {
      result.eof = true;
      break;
    }
    const char c = input[result.position++];
    // The delimiter counts as extracted though it is not stored, so an empty line succeeds with
    // value "" while a read at the end of the input fails.
    ++extracted;
    if (c == delimiter) {
      break;
    }
    result.value += c;
  }
  result.fail = extracted == 0;
  return result;
}

read_result read_word(const std::string& input, std::size_t position, bool good) {
  read_result result;
  result.position = position;
  if (!good) {
    result.fail = true;
    return result;
  }
  while (result.position < input.size() && is_blank(input[result.position])) {
    ++result.position;
  }
  // With nothing but blanks left, the string is not assigned, yet the position has moved past
  // them.
  if (result.position == input.size()) {
    result.eof = true;
    result.fail = true;
    return result;
  }
  result.assigned = true;
  while (result.position < input.size() && !is_blank(input[result.position])) {
    result.value += input[result.position++];
  }
  // The blank that ends a word stays unread, so eof is set only when the word runs up to the end
  // of the input.
  result.eof = result.position == input.size();
  return result;
}

std::vector<int> occurrences(const std::string& subject, const std::string& pattern) {
  std::vector<int> found;
  const std::int64_t p_len = size_of(pattern);
  if (p_len == 0) {
    return found;
  }
  for (std::int64_t p = 0; p + p_len <= size_of(subject);) {
    if (matches_at(subject, p, pattern)) {
      found.push_back(static_cast<int>(p));
      // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2, not at 1.
      p += p_len;
    } else {
      ++p;
    }
  }
  return found;
}

}  // namespace reference
