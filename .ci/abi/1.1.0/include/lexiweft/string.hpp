// SPDX-License-Identifier: MIT
// lexiweft/string.hpp
//
// A value string that owns one exactly sized, NUL-terminated heap buffer and
// nothing else: the object is one pointer wide and stores no length. Around
// it sit operators for joining, repeating and comparing, the substring and
// case helpers `left`, `mid`, `right`, `toupper` and `tolower`, field layout
// with `justify`, and five functions modelled on AWK: `index`, `split`,
// `gsub`, `sub` and `substr`.
//
// Conventions that hold for every function below:
//
// * Positions are zero-based; lengths, positions and counts are `int`.
// * Contents are bytes compared as unsigned values; the first NUL ends them.
//   A string holds at most `string::max_length` (INT_MAX - 1) bytes. An
//   operation whose result would be longer throws `std::length_error` and
//   changes nothing.
// * A null `const char*` is read as the empty text.
// * Out-of-range positions and counts are clipped to the contents; no
//   argument value is undefined behaviour.
// * Every operation that gives a string new contents allocates and fills a
//   new buffer before it releases the old one, so an argument that is the
//   object itself, or points into its buffer, is read whole, and an
//   exception (`std::bad_alloc`, `std::length_error`) leaves the object as
//   it was. Pointers from `operator()` are invalidated by such an operation.
// * Only the member `toupper` and `tolower` rewrite the existing buffer.

#ifndef LEXIWEFT_STRING_HPP
#define LEXIWEFT_STRING_HPP

#include <climits>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string_view>

#if defined(_WIN32) && defined(LEXIWEFT_SHARED)
#if defined(LEXIWEFT_BUILDING)
#define LEXIWEFT_API __declspec(dllexport)
#else
#define LEXIWEFT_API __declspec(dllimport)
#endif
#elif defined(LEXIWEFT_SHARED)
#define LEXIWEFT_API __attribute__((visibility("default")))
#else
#define LEXIWEFT_API
#endif

namespace lexiweft {

// Justification types and the clip flag taken by `justify`.
inline constexpr int LEFT_JUSTIFY = 0;
inline constexpr int CENTER_JUSTIFY = 1;
inline constexpr int RIGHT_JUSTIFY = 2;
inline constexpr int CLIP = 1;

class LEXIWEFT_API string {
 public:
  // The longest contents a string can hold, in bytes.
  static constexpr int max_length = INT_MAX - 1;

  // string()
  //
  // The empty string. It owns a one-byte buffer holding the NUL.
  string();

  // string(c, count)
  //
  // `c` repeated `count` times. A count of 0 or less gives "". Repeating the
  // NUL character also gives "" (the contents end at the first NUL), in a
  // buffer of count + 1 bytes.
  //
  // Example:
  //   string('-', 3)  // "---"
  explicit string(char c, int count = 1);

  // string(text, multiplier)
  //
  // `text` repeated `multiplier` times; a multiplier below 1 gives "". This
  // constructor converts: a text passed where a `string` is expected becomes
  // a temporary string.
  //
  // Example:
  //   string("ab", 3)  // "ababab"
  string(const char* text, int multiplier = 1);  // NOLINT(google-explicit-constructor)

  // string(source, multiplier)
  //
  // The contents of `source` repeated `multiplier` times; with the default
  // multiplier of 1 this is the ordinary copy. A multiplier below 1 gives "".
  string(const string& source, int multiplier = 1);

  // Move construction takes over the buffer of `source` without copying and
  // leaves `source` empty and valid.
  string(string&& source) noexcept : buffer_(source.buffer_) {
    source.buffer_ = moved_from_buffer_;
  }

  ~string() { release(buffer_); }

  // Assignment copies the contents of `source` into a new buffer. Assigning
  // a string to itself keeps its contents (in a new buffer).
  string& operator=(const string& source);

  // Move assignment takes over the buffer of `source` and leaves `source`
  // empty and valid. Moving a string into itself changes nothing.
  string& operator=(string&& source) noexcept {
    if (this != &source) {
      release(buffer_);
      buffer_ = source.buffer_;
      source.buffer_ = moved_from_buffer_;
    }
    return *this;
  }

  // Assignment from a text, which may point into this string's own buffer:
  //   s = s(6);  // keeps the tail from position 6
  string& operator=(const char* text);

  // Assignment from a character gives a one-byte string; the NUL character
  // gives "".
  string& operator=(char c);

  // len()
  //
  // The number of bytes before the NUL. No length is stored, so this scans
  // the contents on every call.
  [[nodiscard]] int len() const noexcept;

  // operator()()
  //
  // The contents as a NUL-terminated text. The pointer is borrowed: it is
  // valid until this string's buffer is next replaced or it is destroyed.
  [[nodiscard]] const char* operator()() const noexcept;

  // operator()(pos)
  //
  // The tail of the contents from `pos`. A position below 0 gives the whole
  // contents and one past `len()` gives "" (the NUL at the end).
  //
  // Example:
  //   string("Hello World.")(6)  // "World."
  [[nodiscard]] const char* operator()(int pos) const noexcept;

  // operator[](pos)
  //
  // The byte at `pos`, by value, or 0 for any position outside
  // 0..len() - 1.
  [[nodiscard]] char operator[](int pos) const noexcept;

  // c_str()
  //
  // The same pointer as `operator()()`, for code that prefers a name.
  [[nodiscard]] const char* c_str() const noexcept;

  // view()
  //
  // The contents as a `std::string_view`, valid as long as the pointer from
  // `operator()()` is.
  [[nodiscard]] std::string_view view() const noexcept;

  // begin(), end()
  //
  // The contents as a range of const bytes, for range-for and the standard
  // algorithms. `end()` scans for the NUL.
  [[nodiscard]] const char* begin() const noexcept;
  [[nodiscard]] const char* end() const noexcept;

  // operator+=
  //
  // Appends a character, a text or a string and returns `*this`. The buffer
  // is always replaced, even when nothing is appended; appending the NUL
  // character leaves the contents as they are. The argument may be this
  // string or its own contents: it is read as it was before the call.
  //
  // Example:
  //   s += s;     // "ab" becomes "abab"
  //   s += s(1);  // "ab" becomes "abb"
  string& operator+=(char c);
  string& operator+=(const char* text);
  string& operator+=(const string& other);

  // operator*=(n)
  //
  // Repeats the contents n times in place and returns `*this`. A count of 1
  // or less keeps the contents; the buffer is replaced in every case.
  string& operator*=(int n);

  // left(n), mid(pos, n), right(n)
  //
  // Copies of a piece of the contents. `mid` gives the bytes whose positions
  // lie in [pos, pos + n), intersected with the contents, so it never fails:
  // a position past the end, a count of 0 or less, or an interval that ends
  // before the start gives "". `left(n)` is `mid(0, n)`; `right(n)` is the
  // last n bytes, the whole contents for n >= len() and "" for n <= 0.
  //
  // Example:
  //   string("Please stand by...").mid(7, 5)  // "stand"
  //   string("abc").mid(-2, 3)                // "a"
  [[nodiscard]] string left(int n) const;
  [[nodiscard]] string mid(int pos, int n) const;
  [[nodiscard]] string right(int n) const;

  // toupper(), tolower()
  //
  // Convert the 26 ASCII letters in place, whatever the locale, and return
  // `*this`. Other bytes, 0x80 to 0xFF included, stay as they are. The
  // buffer is kept, so pointers from `operator()` stay valid.
  string& toupper() noexcept;
  string& tolower() noexcept;

  // justify(type, width, clip)
  //
  // A copy of the contents without their leading and trailing blanks (TAB,
  // LF, VT, FF, CR, space; never a byte of 0x80 or above), laid out in a
  // field of `width` columns:
  //
  // * LEFT_JUSTIFY, CENTER_JUSTIFY, RIGHT_JUSTIFY: spaces are added after,
  //   on both sides of (the odd one after), or before the text up to
  //   `width`.
  // * A text longer than `width` comes back whole when `clip` is 0. With any
  //   other clip value it is cut to `width`: its first, middle (the odd byte
  //   dropped at the end) or last `width` bytes.
  // * Any other type gives the trimmed text alone.
  //
  // A width below 0 acts as 0.
  //
  // Example:
  //   string("ab").justify(CENTER_JUSTIFY, 5)                 // " ab  "
  //   string("Hello World.").justify(RIGHT_JUSTIFY, 8, CLIP)  // "o World."
  [[nodiscard]] string justify(int type, int width, int clip = 0) const;

 private:
  // The buffer of every moved-from string: one NUL, never written (with a
  // length of 0 there is nothing for case conversion to rewrite) and never
  // released. Moves only hand pointers over, so they are inline.
  static char moved_from_buffer_[1];

  static void release(const char* buffer) noexcept {
    if (buffer != moved_from_buffer_) {
      delete[] buffer;
    }
  }

  // The library's own sources build each result in a buffer of their own
  // and hand it over through `buffer_access`, which uses this constructor.
  friend struct buffer_access;
  struct adopt_tag {};
  string(adopt_tag /*tag*/, char* buffer) noexcept;

  char* buffer_;
};

static_assert(sizeof(string) == sizeof(void*), "a string is one pointer wide");

// operator+
//
// A new string holding the left operand followed by the right one. Either
// side may be the other or its contents.
//
// Example:
//   "This is " + string("only") + " a test"  // "This is only a test"
[[nodiscard]] LEXIWEFT_API string operator+(const string& lhs, const char* rhs);
[[nodiscard]] LEXIWEFT_API string operator+(const char* lhs, const string& rhs);
[[nodiscard]] LEXIWEFT_API string operator+(const string& lhs, const string& rhs);

// operator*(s, n)
//
// A new string holding n copies of `s`; a count of 1 or less gives a copy
// of `s`, never "".
[[nodiscard]] LEXIWEFT_API string operator*(const string& s, int n);

// left(s, n), mid(s, pos, n), right(s, n)
//
// The same as the members of `s`.
//
// Example:
//   left(string("Please stand by..."), 6)   // "Please"
//   right(string("Please stand by..."), 5)  // "by..."
[[nodiscard]] LEXIWEFT_API string left(const string& s, int n);
[[nodiscard]] LEXIWEFT_API string mid(const string& s, int pos, int n);
[[nodiscard]] LEXIWEFT_API string right(const string& s, int n);

// toupper(s), tolower(s)
//
// A converted copy of `s`; `s` itself is unchanged.
[[nodiscard]] LEXIWEFT_API string toupper(const string& s);
[[nodiscard]] LEXIWEFT_API string tolower(const string& s);

// justify(s, type, width, clip)
//
// The same as `s.justify(type, width, clip)`.
[[nodiscard]] LEXIWEFT_API string justify(const string& s, int type, int width, int clip = 0);

// Comparisons
//
// Each answers 1 or 0. Contents are ordered byte by byte as unsigned values,
// a proper prefix first. The forms with a text read it directly, without a
// temporary string.
//
// Example:
//   string("Hello World.") > "Hello"  // 1
//   string("a") < "\xB3"              // 1
[[nodiscard]] LEXIWEFT_API int operator==(const string& lhs, const char* rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator==(const char* lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator==(const string& lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator!=(const string& lhs, const char* rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator!=(const char* lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator!=(const string& lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<(const string& lhs, const char* rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<(const char* lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<(const string& lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>(const string& lhs, const char* rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>(const char* lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>(const string& lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<=(const string& lhs, const char* rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<=(const char* lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<=(const string& lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>=(const string& lhs, const char* rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>=(const char* lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>=(const string& lhs, const string& rhs) noexcept;

// index(subject, pattern)
//
// The position of the first occurrence of `pattern` in `subject`, or -1.
// An empty pattern is found at 0, also in an empty subject.
//
// Example:
//   index(string("HELLO WORLD."), "WOR")  // 6
[[nodiscard]] LEXIWEFT_API int index(const string& subject, const string& pattern);

// split(subject, array, delimiter)
//
// Cuts `subject` at each occurrence of `delimiter`, taken left to right
// without overlap, and returns the number of pieces. The pieces are stored
// from element 0 of a new array made with `new string[n]`, where n is 1 plus
// the number of positions at which the delimiter matches, overlapping ones
// included; elements past the pieces stay empty. `array` receives the new
// array, which the caller releases with `delete[]`; its former value is
// neither read nor released. An empty subject gives one empty piece; an
// empty delimiter cuts a non-empty subject into its single bytes. If the
// call throws, `array` is untouched and nothing leaks.
//
// Example:
//   split(string("a::b"), array, ":")  // 3: "a", "", "b"
//   split(string("aaaa"), array, "aa") // 3: "", "", "" in an array of 4
LEXIWEFT_API int split(const string& subject, string*& array, const string& delimiter);

// gsub(pattern, replacement, subject, limit)
//
// Replaces occurrences of `pattern` in `subject`, scanning left to right and
// resuming after each inserted replacement, which is never rescanned, and
// returns the number of replacements. The scan stops when that number equals
// `limit`; a limit of 0 or less sets no bound. An empty pattern matches at
// every scan position, so with a limit of n >= 1 it puts n copies of the
// replacement in front of the subject; with a limit of 0 or less it
// replaces nothing. The subject is assigned once, and only when something
// was replaced. Any argument may be the subject itself.
//
// Example:
//   string s("d:\\prog\\str");
//   gsub("\\", "/", s);  // 2; s is "d:/prog/str"
LEXIWEFT_API int gsub(const string& pattern, const string& replacement, string& subject,
                      int limit = 10000);

// sub(pattern, replacement, subject)
//
// `gsub` with a limit of 1: replaces the first occurrence and returns 1, or
// returns 0 and leaves `subject` alone.
LEXIWEFT_API int sub(const string& pattern, const string& replacement, string& subject);

// substr(subject, position, max_count)
//
// `mid(subject, position, max_count)`: at most `max_count` bytes from
// `position` on.
//
// Example:
//   substr(string("This is only a test"), 8)  // "only a test"
[[nodiscard]] LEXIWEFT_API string substr(const string& subject, int position,
                                         int max_count = 10000);

// Writes the contents, without the NUL.
LEXIWEFT_API std::ostream& operator<<(std::ostream& out, const string& s);

}  // namespace lexiweft

namespace std {

// Hashes the contents, so that strings equal under `==` hash alike.
template <>
struct hash<lexiweft::string> {
  std::size_t operator()(const lexiweft::string& s) const noexcept {
    return std::hash<std::string_view>{}(s.view());
  }
};

}  // namespace std

#endif  // LEXIWEFT_STRING_HPP
