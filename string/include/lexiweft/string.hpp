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
//   A string holds at most `string::max_length` (INT_MAX - 1) bytes, or
//   2^31 - 3 with 32-bit pointers. An operation whose result would be
//   longer throws `std::length_error` and changes nothing.
// * A null `const char*` is read as the empty text. So is the literal 0
//   wherever a text is taken: `s == 0` asks whether `s` is empty, and
//   `s + 0` is a copy of `s`.
// * Out-of-range positions and counts are clipped to the contents; no
//   argument value is undefined behaviour.
// * Every operation that gives a string new contents allocates and fills a
//   new buffer before it releases the old one, so an argument that is the
//   object itself, or points into its buffer, is read whole, and an
//   exception (`std::bad_alloc`, `std::length_error`) leaves the object as
//   it was. Pointers from `operator()` are invalidated by such an operation.
// * Only the member `toupper` and `tolower` rewrite the existing buffer.
// * A string that has been moved from owns no buffer: it reads as "" and
//   can be used, assigned and destroyed like any other.

#ifndef LEXIWEFT_STRING_HPP
#define LEXIWEFT_STRING_HPP

// The version of this header and its library, for compile-time checks:
//   #if LEXIWEFT_VERSION >= 10100  // 1.1.0 or later
// The build reads the project version from these three lines.
#define LEXIWEFT_VERSION_MAJOR 1
#define LEXIWEFT_VERSION_MINOR 1
#define LEXIWEFT_VERSION_PATCH 0
#define LEXIWEFT_VERSION \
  (LEXIWEFT_VERSION_MAJOR * 10000 + LEXIWEFT_VERSION_MINOR * 100 + LEXIWEFT_VERSION_PATCH)

#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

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

namespace internal {
// How the library's own sources hand a finished buffer to a string. Not API.
struct adopt_tag {};
struct buffer_access;

// What a string without a buffer reads as. The accessors that hand out
// pointers are inline, so that all of them give this same address within
// any one program or library, however the library is linked.
inline constexpr char empty_text[1] = {'\0'};
}  // namespace internal

class LEXIWEFT_API string {
 public:
  // The longest contents a string can hold, in bytes: INT_MAX - 1, or
  // PTRDIFF_MAX - 2 where that is smaller, as with 32-bit pointers. No
  // object reaches PTRDIFF_MAX bytes, and compilers rely on it: they take
  // any length that strlen can return to be at most PTRDIFF_MAX - 2.
  static constexpr int max_length =
      PTRDIFF_MAX - 2 < INT_MAX - 1 ? static_cast<int>(PTRDIFF_MAX - 2) : INT_MAX - 1;

  // string()
  //
  // The empty string. It owns a one-byte buffer holding the NUL.
  //
  // Example:
  //   string().len()  // 0
  string();

  // string(c, count)
  //
  // `c` repeated `count` times. A count of 0 or less gives "". Repeating the
  // NUL character also gives "" (the contents end at the first NUL), in a
  // buffer of count + 1 bytes; so `string('\0', INT_MAX)` throws
  // `std::length_error`, since that buffer cannot exist. `string('x',
  // INT_MAX)` throws too: INT_MAX bytes are one more than `max_length`.
  //
  // The constructor is explicit, and an integer is a character here:
  // `string(5)` holds the one byte 0x05, and `string s = 65;` does not
  // compile. `string(0)` does not compile either: 0 could be the NUL
  // character or the null text.
  //
  // Example:
  //   string('-', 3)  // "---"
  //   string('-', 0)  // ""
  explicit string(char c, int count = 1);

  // string(text, multiplier)
  //
  // `text` repeated `multiplier` times; a null text gives "", and so does a
  // multiplier below 1, without reading `text`. This constructor converts:
  // a text passed where a `string` is expected becomes a temporary string.
  // Throws `std::length_error` when the copies would pass `max_length`.
  //
  // Example:
  //   string("ab", 3)   // "ababab"
  //   string("ab", 0)   // ""
  //   string("ab", -2)  // ""
  string(const char* text, int multiplier = 1);  // NOLINT(google-explicit-constructor)

  // string(source, multiplier)
  //
  // The contents of `source` repeated `multiplier` times; with the default
  // multiplier of 1 this is the ordinary copy. A multiplier below 1 gives "",
  // unlike `source * 0`, which gives a copy of `source`. Throws
  // `std::length_error` when the copies would pass `max_length`.
  //
  // Example:
  //   string(string("ab"), 2)  // "abab"
  //   string(string("ab"), 0)  // ""
  string(const string& source, int multiplier = 1);

  // Move construction takes over the buffer of `source` without copying or
  // allocating. `source` is left empty: it owns no buffer, reads as "" and
  // can be used, assigned and destroyed like any other string, in this
  // module or any other.
  //
  // Example:
  //   string t(std::move(s));  // t has s's buffer; s is ""
  string(string&& source) noexcept : buffer_(source.buffer_) { source.buffer_ = nullptr; }

  ~string() {
    if (buffer_ != nullptr) {
      release(buffer_);
    }
  }

  // Assignment copies the contents of `source` into a new buffer and returns
  // `*this`. Assigning a string to itself keeps its contents (in a new
  // buffer).
  string& operator=(const string& source);

  // Move assignment takes over the buffer of `source` and leaves `source`
  // empty, as move construction does. Moving a string into itself changes
  // nothing.
  string& operator=(string&& source) noexcept {
    if (this != &source) {
      char* const old = buffer_;
      buffer_ = source.buffer_;
      source.buffer_ = nullptr;
      if (old != nullptr) {
        release(old);
      }
    }
    return *this;
  }

  // Assignment from a text, which may point into this string's own buffer;
  // a null text gives "". Returns `*this`.
  //
  // Example:
  //   s = s(6);  // "Hello World." becomes "World."
  string& operator=(const char* text);

  // Assignment from a character gives a one-byte string; the NUL character
  // gives "". Returns `*this`.
  //
  // Example:
  //   s = 'W';  // "W"
  string& operator=(char c);

  // len()
  //
  // The number of bytes before the NUL. No length is stored, so this scans
  // the contents on every call.
  //
  // Example:
  //   string("Hello").len()  // 5
  [[nodiscard]] int len() const noexcept {
    return static_cast<int>(std::char_traits<char>::length((*this)()));
  }

  // operator()()
  //
  // The contents as a NUL-terminated text, never null. The pointer is
  // borrowed: it is valid until this string's buffer is next replaced or it
  // is destroyed. There is no implicit conversion to a pointer: it would make
  // the operators ambiguous.
  //
  // Example:
  //   std::printf("%s\n", s());
  [[nodiscard]] const char* operator()() const noexcept {
    return buffer_ != nullptr ? buffer_ : internal::empty_text;
  }

  // operator()(pos)
  //
  // The tail of the contents from `pos`, pointing into the buffer. A
  // position below 0 gives the whole contents; `len()` or more gives "" (the
  // NUL at the end).
  //
  // Example:
  //   string("Hello World.")(6)   // "World."
  //   string("Hello World.")(-1)  // "Hello World."
  //   string("Hello World.")(99)  // ""
  [[nodiscard]] const char* operator()(int pos) const noexcept {
    const char* contents = (*this)();
    if (pos <= 0) {
      return contents;
    }
    // Looks no further than `pos`: the contents may be much longer.
    const char* nul = std::char_traits<char>::find(contents, static_cast<std::size_t>(pos), '\0');
    return nul != nullptr ? nul : contents + pos;
  }

  // operator[](pos)
  //
  // The byte at `pos`, by value, or 0 for any position outside
  // 0..len() - 1. The string cannot be changed through it.
  //
  // Example:
  //   string("abc")[1]  // 'b'
  //   string("abc")[5]  // 0
  [[nodiscard]] char operator[](int pos) const noexcept { return pos < 0 ? '\0' : *(*this)(pos); }

  // c_str()
  //
  // The same pointer as `operator()()`, for code that prefers a name.
  [[nodiscard]] const char* c_str() const noexcept { return (*this)(); }

  // view()
  //
  // The contents as a `std::string_view`, valid as long as the pointer from
  // `operator()()` is.
  [[nodiscard]] std::string_view view() const noexcept { return (*this)(); }

  // begin(), end()
  //
  // The contents as a range of const bytes, for range-for and the standard
  // algorithms. `end()` scans for the NUL.
  //
  // Example:
  //   std::count(s.begin(), s.end(), 'l')  // 3 for "Hello World."
  [[nodiscard]] const char* begin() const noexcept { return (*this)(); }
  [[nodiscard]] const char* end() const noexcept {
    return begin() + std::char_traits<char>::length(begin());
  }

  // operator+=
  //
  // Appends a character, a text or a string and returns `*this`. The buffer
  // is always replaced, even when nothing is appended, so every `+=` copies
  // the whole contents: to build a long string piece by piece, use
  // `string_builder`. Appending the NUL character or a null text leaves the
  // contents as they are (also at `max_length`). The argument may be this
  // string or its own contents: it is read as it was before the call.
  // Throws `std::length_error` when the result would pass `max_length`.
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
  // or less keeps the contents (never ""); the buffer is replaced in every
  // case. Throws `std::length_error` when the result would pass
  // `max_length`.
  //
  // Example:
  //   s *= 3;  // "ab" becomes "ababab"
  //   s *= 0;  // "ab" stays "ab"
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
  // buffer is kept, so pointers from `operator()` stay valid. Never fail.
  //
  // Example:
  //   string("Hello World.").toupper()  // "HELLO WORLD."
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
  // A width below 0 acts as 0. Throws `std::length_error` for a width past
  // `max_length`. The string itself is unchanged.
  //
  // Example:
  //   string("ab").justify(CENTER_JUSTIFY, 5)                 // " ab  "
  //   string("Hello World.").justify(RIGHT_JUSTIFY, 8, CLIP)  // "o World."
  [[nodiscard]] string justify(int type, int width, int clip = 0) const;

 private:
  // Gives a buffer back to the heap of the library's own module; not
  // inline for that reason.
  static void release(const char* buffer) noexcept;

  // The library's own sources build each result in a buffer of their own
  // and hand it over through `internal::buffer_access`.
  friend struct internal::buffer_access;
  string(internal::adopt_tag /*tag*/, char* buffer) noexcept : buffer_(buffer) {}

  // The contents and their NUL, from the library's `new char[]`; null only
  // in a string that has been moved from, or that `split` made and has not
  // yet given its piece.
  char* buffer_;
};

static_assert(sizeof(string) == sizeof(void*), "a string is one pointer wide");

// operator+
//
// A new string holding the left operand followed by the right one; a null
// text adds nothing, so `s + 0` is a copy of `s`. Either side may be the
// other or its contents. There is no form with a character: `s + 'x'` does
// not compile (write `s + "x"`). Throws `std::length_error` when the result
// would pass `string::max_length`.
//
// Example:
//   "This is " + string("only") + " a test"  // "This is only a test"
[[nodiscard]] LEXIWEFT_API string operator+(const string& lhs, const char* rhs);
[[nodiscard]] LEXIWEFT_API string operator+(const char* lhs, const string& rhs);
[[nodiscard]] LEXIWEFT_API string operator+(const string& lhs, const string& rhs);

// operator*(s, n)
//
// A new string holding n copies of `s`; a count of 1 or less gives a copy
// of `s`, never "" (unlike `string(s, 0)`, which gives ""). Throws
// `std::length_error` when the result would pass `string::max_length`.
//
// Example:
//   string("ab") * 3  // "ababab"
//   string("ab") * 0  // "ab"
[[nodiscard]] LEXIWEFT_API string operator*(const string& s, int n);

// left(s, n), mid(s, pos, n), right(s, n)
//
// The same as the members of `s`: copies of a piece, clipped to the
// contents, never failing but for the heap.
//
// Example:
//   left(string("Please stand by..."), 6)   // "Please"
//   right(string("Please stand by..."), 5)  // "by..."
[[nodiscard]] LEXIWEFT_API string left(const string& s, int n);
[[nodiscard]] LEXIWEFT_API string mid(const string& s, int pos, int n);
[[nodiscard]] LEXIWEFT_API string right(const string& s, int n);

// toupper(s), tolower(s)
//
// A converted copy of `s`, with only the 26 ASCII letters changed; `s`
// itself is unchanged.
//
// Example:
//   tolower(string("Hello World."))  // "hello world."
[[nodiscard]] LEXIWEFT_API string toupper(const string& s);
[[nodiscard]] LEXIWEFT_API string tolower(const string& s);

// justify(s, type, width, clip)
//
// The same as `s.justify(type, width, clip)`.
//
// Example:
//   justify(string("Lexiweft"), CENTER_JUSTIFY, 12, CLIP)  // "  Lexiweft  "
[[nodiscard]] LEXIWEFT_API string justify(const string& s, int type, int width, int clip = 0);

// Comparisons
//
// Each answers 1 or 0 (as an int). Contents are ordered byte by byte as
// unsigned values, a proper prefix first. The forms with a text read it
// directly, without a temporary string, and read a null text (or the
// literal 0) as "": `s == 0` is 1 exactly when `s` is empty. They never
// fail and never allocate.
//
// Every `!=` is declared, though C++20 could rewrite `!(a == b)` from `==`:
// a rewritten `==` must return bool, and these return int, so without the
// `!=` overloads `s != t` would not compile as C++20.
//
// Example:
//   string("Hello World.") > "Hello"  // 1
//   string("a") < "\xB3"              // 1
//   "abc" == string("abc")            // 1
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
// Bytes are compared exactly, case included. An empty pattern is found at
// 0, also in an empty subject. Linear in the subject's length whatever the
// inputs.
//
// Example:
//   index(string("HELLO WORLD."), "WOR")  // 6
//   index(string("HELLO WORLD."), "wor")  // -1
[[nodiscard]] LEXIWEFT_API int index(const string& subject, const string& pattern);

// split(subject, array, delimiter)
//
// Cuts `subject` at each occurrence of `delimiter`, taken left to right
// without overlap, and returns the number of pieces. The pieces are stored
// from element 0 of a new array made with `new string[n]`, where n is 1 plus
// the number of positions at which the delimiter matches, overlapping ones
// included; elements past the pieces stay empty. `array` receives the new
// array, which the caller releases with `delete[]`; its former value is
// neither read nor released: calling split twice with one pointer leaks
// the first array unless the caller releases it. The array's block comes
// from the global `operator new[]` and goes back through the caller's
// global `operator delete[]`, as an array of std::string would; each
// element's buffer goes back to the library's own heap, whichever module
// destroys it. So a caller of a DLL build releases the array as it would
// one from the DLL's own code: both modules must share one heap, as they do
// wherever the C runtime is a DLL of its own (every MinGW-w64 build; MSVC
// with /MD). An empty subject gives one empty piece; an empty delimiter
// cuts a non-empty subject into its single bytes. If the call throws
// (`std::bad_alloc`), `array` is untouched and nothing leaks.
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
// was replaced. Any argument may be the subject itself. Throws
// `std::length_error`, changing nothing, when the result would pass
// `string::max_length`.
//
// The default limit is 10000 replacements, not "all": on a subject with
// more occurrences, the ones after the 10000th stay. Pass 0 to replace
// every one.
//
// Example:
//   string s("d:\\prog\\str");
//   gsub("\\", "/", s);     // 2; s is "d:/prog/str"
//   gsub("o", "0", s, 1);  // 1; s is "d:/pr0g/str"
LEXIWEFT_API int gsub(const string& pattern, const string& replacement, string& subject,
                      int limit = 10000);

// sub(pattern, replacement, subject)
//
// `gsub` with a limit of 1: replaces the first occurrence and returns 1, or
// returns 0 and leaves `subject` alone. An empty pattern puts the
// replacement in front.
//
// Example:
//   string s("HELLO WORLD.");
//   sub("LO", "P ME,", s);  // 1; s is "HELP ME, WORLD."
LEXIWEFT_API int sub(const string& pattern, const string& replacement, string& subject);

// substr(subject, position, max_count)
//
// `mid(subject, position, max_count)`: at most `max_count` bytes from
// `position` on, clipped to the contents.
//
// The default count is 10000 bytes, not "the rest": from a longer subject,
// `substr(s, pos)` gives only the 10000 bytes from `pos`. Use `s(pos)` or
// `s.right(...)` for the whole tail.
//
// Example:
//   substr(string("This is only a test"), 8)     // "only a test"
//   substr(string("Please stand by..."), 7, 5)  // "stand"
//   substr(string("abc"), 5)                    // ""
[[nodiscard]] LEXIWEFT_API string substr(const string& subject, int position,
                                         int max_count = 10000);

// operator<<(out, s)
//
// Writes the contents exactly as `out << s.view()` would: the stream's
// width, fill and adjustment apply, the width is reset to 0, and a failed
// write sets the stream's failbit (or throws, if the stream asks for that).
//
// Example:
//   std::cout << '[' << std::setw(6) << string("ab") << ']';  // "[    ab]"
LEXIWEFT_API std::ostream& operator<<(std::ostream& out, const string& s);

// Building strings
//
// `+=` gives a string an exactly sized new buffer each time, so building a
// long string piece by piece with it takes time quadratic in the length.
// `concat`, `join` and `string_builder` build in linear time. They take
// parts of these kinds:
//
// * a `string`;
// * a text, `const char*` (or a character array, read as a text); a null
//   text is "";
// * a `char`; the NUL character adds nothing;
// * a `std::string_view`, or anything that converts to one, such as a
//   `std::string`: its bytes up to its first NUL.
//
// Nothing else is a part: no `int` or `bool` is taken for a character, and
// the literal 0 is neither the NUL character nor the null text here, so
// `b += 0` and `concat(0)` do not compile. `join` never takes a `string`
// (or any other part) for a range of characters, nor two texts for the
// ends of one. Each result is a
// string with an exactly sized buffer, which `concat` and `join` make with
// a single allocation; a result longer than `string::max_length` throws
// `std::length_error` and changes nothing.

namespace internal {

// Whether a `Part` is a text: a character pointer or array, or a null
// pointer, which is read as "".
template <class Part, class Decayed = std::decay_t<Part>>
inline constexpr bool is_text_part_v =
    std::is_same_v<Decayed, const char*> || std::is_same_v<Decayed, char*> ||
    std::is_same_v<Decayed, std::nullptr_t>;

// Whether a `Part` is one of the part kinds above. Each test names exact
// types, so that no number converts its way into a part.
template <class Part, class Decayed = std::decay_t<Part>>
inline constexpr bool is_part_v =
    std::is_same_v<Decayed, string> || std::is_same_v<Decayed, char> || is_text_part_v<Part> ||
    std::is_convertible_v<const Part&, std::string_view>;

// The number of bytes that a part adds.
template <class Part>
std::size_t part_length(const Part& part) noexcept {
  using decayed = std::decay_t<Part>;
  if constexpr (std::is_same_v<decayed, string>) {
    return std::char_traits<char>::length(part());
  } else if constexpr (std::is_same_v<decayed, char>) {
    return part != '\0' ? 1 : 0;
  } else if constexpr (std::is_same_v<decayed, std::nullptr_t>) {
    return 0;
  } else if constexpr (is_text_part_v<Part>) {
    const char* const text = part;
    return text != nullptr ? std::char_traits<char>::length(text) : 0;
  } else {
    const std::string_view bytes = part;
    const std::size_t nul = bytes.find('\0');
    return nul < bytes.size() ? nul : bytes.size();
  }
}

// a + b, or SIZE_MAX where that would wrap: a total too long for a string
// stays too long however many parts follow.
constexpr std::size_t saturating_sum(std::size_t a, std::size_t b) noexcept {
  return b > SIZE_MAX - a ? SIZE_MAX : a + b;
}

// The types that must not pass for a `char`: every other arithmetic type
// (`int`, `bool`, `signed char`, `char8_t`, ...) and enumerations.
template <class T>
inline constexpr bool is_not_a_char_v =
    (std::is_arithmetic_v<T> && !std::is_same_v<T, char>) || std::is_enum_v<T>;

// `join` reads its elements twice, once to measure and once to write, so it
// needs iterators that can pass over a sequence more than once.
template <class Iterator, class = void>
struct is_forward_iterator : std::false_type {};
template <class Iterator>
struct is_forward_iterator<Iterator,
                           std::void_t<typename std::iterator_traits<Iterator>::iterator_category>>
    : std::is_base_of<std::forward_iterator_tag,
                      typename std::iterator_traits<Iterator>::iterator_category> {};

template <class Iterator, class = void>
struct is_part_iterator : std::false_type {};
template <class Iterator>
struct is_part_iterator<Iterator, std::enable_if_t<is_forward_iterator<Iterator>::value>>
    : std::bool_constant<is_part_v<decltype(*std::declval<Iterator&>())>> {};

namespace range_access {
using std::begin;
using std::end;
template <class Range>
auto begin_of(const Range& range) -> decltype(begin(range)) {
  return begin(range);
}
template <class Range>
auto end_of(const Range& range) -> decltype(end(range)) {
  return end(range);
}
}  // namespace range_access

template <class Range>
using range_begin_t = decltype(range_access::begin_of(std::declval<const Range&>()));
template <class Range>
using range_end_t = decltype(range_access::end_of(std::declval<const Range&>()));

// A range of parts that is not itself a part: a string is one part, never
// the range of its characters.
template <class Range, class = void>
struct is_part_range : std::false_type {};
template <class Range>
struct is_part_range<Range, std::void_t<range_begin_t<Range>, range_end_t<Range>>>
    : std::bool_constant<!is_part_v<Range> &&
                         std::is_same_v<range_begin_t<Range>, range_end_t<Range>> &&
                         is_part_iterator<range_begin_t<Range>>::value> {};

}  // namespace internal

// string_builder
//
// Contents built by appending parts, with room that grows geometrically, so
// that n appends take time linear in the total length. `str()` gives the
// result as a `string` with an exactly sized buffer.
//
// Example:
//   string_builder b;
//   b += "a";
//   b.append('-').append(string("b"));
//   b.str()  // "a-b"
class LEXIWEFT_API string_builder {
 public:
  // An empty builder. It owns no memory until something is appended or
  // reserved.
  string_builder() noexcept = default;

  // A copy holds the same contents, in room of exactly their size.
  string_builder(const string_builder& other);
  string_builder& operator=(const string_builder& other);

  // Moving takes over the contents and the room without copying or
  // allocating, and leaves `other` empty.
  string_builder(string_builder&& other) noexcept
      : buffer_(std::exchange(other.buffer_, nullptr)),
        length_(std::exchange(other.length_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  string_builder& operator=(string_builder&& other) noexcept;

  ~string_builder();

  // append(part), operator+=(part)
  //
  // Appends a part and returns `*this`. The room at least doubles whenever
  // it runs out. Past `string::max_length` bytes in all, throws
  // `std::length_error`; on any exception the builder keeps its contents.
  //
  // Example:
  //   b.append("ab").append('\0').append(std::string_view("c\0d", 3));  // "abc"
  string_builder& append(const string& part);
  string_builder& append(const char* text);
  string_builder& append(char c);
  string_builder& append(std::string_view part);
  template <class T, std::enable_if_t<internal::is_not_a_char_v<T>, int> = 0>
  string_builder& append(T) = delete;

  string_builder& operator+=(const string& part) { return append(part); }
  string_builder& operator+=(const char* text) { return append(text); }
  string_builder& operator+=(char c) { return append(c); }
  string_builder& operator+=(std::string_view part) { return append(part); }
  template <class T, std::enable_if_t<internal::is_not_a_char_v<T>, int> = 0>
  string_builder& operator+=(T) = delete;

  // len()
  //
  // The number of bytes appended since the builder was made or last
  // cleared.
  [[nodiscard]] int len() const noexcept { return static_cast<int>(length_); }

  // reserve(n)
  //
  // Makes room for contents of `n` bytes in all, exactly `n` when it has
  // to grow, so that a builder reserved for its final length needs no
  // further allocation and `std::move(b).str()` none at all. Does nothing
  // when there is room already. Throws `std::length_error` for `n` above
  // `string::max_length`, keeping the builder as it was.
  //
  // Example:
  //   b.reserve(5);  // then appending "Hello" allocates nothing
  void reserve(std::size_t n);

  // clear()
  //
  // Empties the builder and keeps its room for the next contents.
  void clear() noexcept { length_ = 0; }

  // str()
  //
  // A string holding the contents, in a buffer of exactly their size. On an
  // lvalue the builder is left as it is. On an rvalue, `std::move(b).str()`,
  // the builder is left empty and, when its room is exactly full, hands its
  // memory to the string without copying or allocating.
  //
  // Example:
  //   string_builder b;
  //   b += "ab";
  //   string s = b.str();             // "ab"; b still holds "ab"
  //   string t = std::move(b).str();  // "ab"; b is empty
  [[nodiscard]] string str() const&;
  [[nodiscard]] string str() &&;

 private:
  // Appends n bytes that hold no NUL when there is no room for them.
  void grow_and_append(const char* bytes, std::size_t n);

  // `capacity_` bytes of room and one for the NUL that `str()` writes; from
  // the library's `new char[]`, or null while there is no room.
  char* buffer_ = nullptr;
  std::size_t length_ = 0;
  std::size_t capacity_ = 0;
};

namespace internal {

// Appends a part through the overload that reads it in a single pass.
template <class Part>
void append_part(string_builder& builder, const Part& part) {
  using decayed = std::decay_t<Part>;
  if constexpr (std::is_same_v<decayed, string> || std::is_same_v<decayed, char> ||
                std::is_same_v<decayed, const char*> || std::is_same_v<decayed, char*>) {
    builder.append(part);
  } else if constexpr (!std::is_same_v<decayed, std::nullptr_t>) {
    const std::string_view bytes = part;
    builder.append(bytes);
  }
}

}  // namespace internal

// concat(texts)
//
// The texts one after the other, each read once: measured, then copied
// into a buffer allocated once. A null text is "".
//
// Example:
//   concat({"ab", nullptr, "cd"})  // "abcd"
[[nodiscard]] LEXIWEFT_API string concat(std::initializer_list<const char*> texts);

namespace internal {

// Whether a part reads as a text without being measured: a string, a text
// or a character.
template <class Part, class Decayed = std::decay_t<Part>>
inline constexpr bool is_text_like_v =
    std::is_same_v<Decayed, string> || std::is_same_v<Decayed, char> || is_text_part_v<Part>;

// A text-like part as a text. A character is copied into the holder with a
// NUL after it, so a holder made in a call's arguments keeps its text alive
// until the call returns.
class text_holder {
 public:
  explicit text_holder(const char* text) noexcept : text_(text) {}
  explicit text_holder(char c) noexcept : character_{c, '\0'} {}

  [[nodiscard]] const char* text() const noexcept { return text_ != nullptr ? text_ : character_; }

 private:
  const char* text_ = nullptr;
  char character_[2] = {};
};

template <class Part>
text_holder as_text(const Part& part) noexcept {
  using decayed = std::decay_t<Part>;
  if constexpr (std::is_same_v<decayed, string>) {
    return text_holder(part());
  } else if constexpr (std::is_same_v<decayed, char>) {
    return text_holder(part);
  } else {
    const char* const text = part;
    return text_holder(text);
  }
}

}  // namespace internal

// concat(parts...)
//
// A string holding the parts one after the other, measured first, so that
// the result is written once into a buffer allocated once. Any part may be
// or point into a string that the result is then assigned to. With no
// parts the result is "".
//
// Example:
//   concat("x = ", string("12"), ';', std::string_view("!\0?", 3))  // "x = 12;!"
template <class... Parts, std::enable_if_t<(internal::is_part_v<Parts> && ...), int> = 0>
[[nodiscard]] string concat(const Parts&... parts) {
  if constexpr ((internal::is_text_like_v<Parts> && ...)) {
    // Texts need measuring only once when the library measures and copies
    // them in one call.
    return lexiweft::concat({internal::as_text(parts).text()...});
  } else {
    std::size_t total = 0;
    ((total = internal::saturating_sum(total, internal::part_length(parts))), ...);
    string_builder builder;
    builder.reserve(total);
    (internal::append_part(builder, parts), ...);
    return std::move(builder).str();
  }
}

// join(first, last, separator) over an array of strings
//
// The strings of [first, last), such as the array that `split` makes, with
// `separator` (its bytes up to its first NUL) between each two of them;
// "" when there are none. The same as the templates below, but each string
// is measured once where they would measure it twice; they call it for
// arrays of strings: string pointers, ranges such as a std::vector or a
// std::array of strings, and from C++20 any contiguous iterators over
// strings. The separator may be one of the strings.
//
// Example:
//   join(array, array + 3, std::string_view(", "))  // "a, b, c"
[[nodiscard]] LEXIWEFT_API string join(const string* first, const string* last,
                                       std::string_view separator);

namespace internal {

// A part of one of the kinds above as a view of the bytes it adds. A
// character needs somewhere to be seen from: `holder`, which must outlive
// the view.
template <class Part>
std::string_view part_view(const Part& part, char& holder) noexcept {
  using decayed = std::decay_t<Part>;
  if constexpr (std::is_same_v<decayed, string>) {
    return part.view();
  } else if constexpr (std::is_same_v<decayed, char>) {
    holder = part;
    return {&holder, part != '\0' ? std::size_t{1} : 0};
  } else if constexpr (std::is_same_v<decayed, std::nullptr_t>) {
    return {};
  } else if constexpr (is_text_part_v<Part>) {
    const char* const text = part;
    return text != nullptr ? std::string_view(text) : std::string_view();
  } else {
    const std::string_view bytes = part;
    return bytes.substr(0, part_length(bytes));
  }
}

// Whether an iterator points straight into an array of strings.
template <class Iterator>
inline constexpr bool is_string_pointer_v = std::is_pointer_v<Iterator>&&
    std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Iterator>>, string>;

// Whether an iterator walks an array of strings: a pointer, or from C++20
// any contiguous iterator, such as a std::vector's.
template <class Iterator>
constexpr bool is_string_array_iterator() noexcept {
#if defined(__cpp_lib_concepts)
  if constexpr (std::contiguous_iterator<Iterator>) {
    return std::is_same_v<std::iter_value_t<Iterator>, string>;
  }
#endif
  return is_string_pointer_v<Iterator>;
}

// Whether a range keeps its strings in one array, as a std::vector or a
// std::array of strings does.
template <class Range, class = void>
struct is_string_array : std::false_type {};
template <class Range>
struct is_string_array<Range, std::void_t<decltype(std::data(std::declval<const Range&>())),
                                          decltype(std::size(std::declval<const Range&>()))>>
    : std::bool_constant<is_string_pointer_v<decltype(std::data(std::declval<const Range&>()))>> {};

// The elements of [first, last) with `separator` between them: measured in
// one pass, written in a second into room reserved exactly.
template <class Iterator, class Separator>
string join_elements(Iterator first, Iterator last, const Separator& separator) {
  if constexpr (is_string_pointer_v<Iterator>) {
    char holder = '\0';
    return lexiweft::join(static_cast<const string*>(first), static_cast<const string*>(last),
                          part_view(separator, holder));
  } else if constexpr (is_string_array_iterator<Iterator>()) {
    if (first == last) {
      return {};
    }
    const string* const begin = &*first;
    return join_elements(begin, begin + (last - first), separator);
  } else {
    const std::size_t separator_length = part_length(separator);
    std::size_t total = 0;
    for (Iterator element = first; element != last; ++element) {
      if (element != first) {
        total = saturating_sum(total, separator_length);
      }
      total = saturating_sum(total, part_length(*element));
    }
    string_builder builder;
    builder.reserve(total);
    for (Iterator element = first; element != last; ++element) {
      if (element != first) {
        append_part(builder, separator);
      }
      append_part(builder, *element);
    }
    return std::move(builder).str();
  }
}

}  // namespace internal

// join(first, last, separator), join(range, separator)
//
// A string holding the elements of [first, last), or of `range`, with
// `separator` between each two of them; "" when there are none. Elements
// and separator are parts of any kind; the iterators must be forward
// iterators, since the elements are read twice: once to measure the result
// and once to write it into a buffer allocated once. The separator may be
// one of the elements, and the result may be assigned to one of them.
//
// A text is a part, so two texts are never taken for the ends of a range of
// characters: `join("ab", "cd", ',')` does not compile. A range whose
// iterators are character pointers, such as a `std::array<char, n>`, joins
// its characters.
//
// Example:
//   string* array;
//   int n = split(string("a:b:c"), array, ":");
//   join(array, array + n, ", ")                            // "a, b, c"
//   join(std::vector<const char*>{"x", nullptr, "y"}, '/')  // "x//y"
template <class Iterator, class Separator,
          std::enable_if_t<!internal::is_part_v<Iterator> &&
                               internal::is_part_iterator<Iterator>::value &&
                               internal::is_part_v<Separator>,
                           int> = 0>
[[nodiscard]] string join(Iterator first, Iterator last, const Separator& separator) {
  return internal::join_elements(first, last, separator);
}

template <class Range, class Separator,
          std::enable_if_t<internal::is_part_range<Range>::value && internal::is_part_v<Separator>,
                           int> = 0>
[[nodiscard]] string join(const Range& range, const Separator& separator) {
  if constexpr (internal::is_string_array<Range>::value) {
    const string* const first = std::data(range);
    return internal::join_elements(first, first + std::size(range), separator);
  } else {
    return internal::join_elements(internal::range_access::begin_of(range),
                                   internal::range_access::end_of(range), separator);
  }
}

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
