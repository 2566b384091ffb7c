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
// * Built without exceptions (`-fno-exceptions`), the library writes one
//   line naming the failure (`std::length_error`, `std::bad_alloc`) to
//   standard error and aborts wherever it would throw.
// * Only the member `toupper` and `tolower` rewrite the existing buffer.
// * A string that has been moved from owns no buffer: it reads as "" and
//   can be used, assigned and destroyed like any other.

#ifndef LEXIWEFT_STRING_HPP
#define LEXIWEFT_STRING_HPP

// The version of this header and its library, for compile-time checks:
//   #if LEXIWEFT_VERSION >= 10200  // 1.2.0 or later
// The build reads the project version from these three lines.
#define LEXIWEFT_VERSION_MAJOR 1
#define LEXIWEFT_VERSION_MINOR 3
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
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// For clang's lifetime analysis: a string owns the bytes it hands out as
// pointers and views, so a view or pointer taken from a temporary string
// draws -Wdangling-gsl or -Wdangling where it outlives the statement. Other
// compilers would warn that they do not know the attributes.
#if defined(__clang__) && defined(__has_cpp_attribute)
#if __has_cpp_attribute(gsl::Owner)
#define LEXIWEFT_OWNER [[gsl::Owner(char)]]
#endif
#if __has_cpp_attribute(clang::lifetimebound)
#define LEXIWEFT_LIFETIMEBOUND [[clang::lifetimebound]]
#endif
#endif
#ifndef LEXIWEFT_OWNER
#define LEXIWEFT_OWNER
#endif
#ifndef LEXIWEFT_LIFETIMEBOUND
#define LEXIWEFT_LIFETIMEBOUND
#endif

// What marks the library's exports, the tags, traits and helpers behind
// the declarations below, and the library's entry points that they call.
// Not API.
#include "lexiweft/internal/arguments.hpp"
#include "lexiweft/internal/entry_points.hpp"
#include "lexiweft/internal/export.hpp"

namespace lexiweft {

// Justification types and the clip flag taken by `justify`.
inline constexpr int LEFT_JUSTIFY = 0;
inline constexpr int CENTER_JUSTIFY = 1;
inline constexpr int RIGHT_JUSTIFY = 2;
inline constexpr int CLIP = 1;

class LEXIWEFT_OWNER LEXIWEFT_API string {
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

  // string(count, c) with an integer count: not this class's order.
  //
  // `std::string(3, 'x')` is "xxx", but the order here is (character,
  // count), so `string(3, 'x')` would be 120 bytes of 0x03. It does not
  // compile, for a count of any integer type: write `string('x', 3)`. A
  // character held in an `int`, `string(c, 3)`, still compiles.
  template <class Count, class Character,
            std::enable_if_t<internal::is_not_a_char_v<Count> && std::is_same_v<Character, char>,
                             int> = 0>
  string(Count count, Character c) = delete;  // (count, char) is std::string's order: string(c, n)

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

  // string(bytes)
  //
  // The bytes of a view up to its first NUL, or all of them if it holds
  // none; the view need not end in a NUL. So a `std::string` converts too,
  // explicitly. Throws `std::length_error` when the bytes up to the NUL
  // pass `max_length`.
  //
  // Example:
  //   string(std::string_view("abcdef", 3))  // "abc"
  //   string(std::string("ab\0cd", 5))       // "ab"
  explicit string(std::string_view bytes);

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

  // Assignment from a view of bytes, such as a `std::string` or a
  // `std::string_view`: its bytes up to its first NUL, as the explicit
  // constructor takes them. The view may be of this string's own contents.
  // Returns `*this`. Throws `std::length_error` when the bytes pass
  // `max_length`, changing nothing.
  //
  // Example:
  //   s = std::string("ab\0cd", 5);  // "ab"
  //   s = std::string_view(s).substr(1);  // "ab" becomes "b"
  template <class View, std::enable_if_t<internal::is_byte_view_v<View>, int> = 0>
  string& operator=(const View& bytes) {
    const std::string_view view = bytes;
    return *this = string(view);
  }

  // len()
  //
  // The number of bytes before the NUL. No length is stored, so this scans
  // the contents on every call.
  //
  // Example:
  //   string("Hello").len()  // 5
  [[nodiscard]] LEXIWEFT_INLINE_API int len() const noexcept {
    return static_cast<int>(std::char_traits<char>::length((*this)()));
  }

  // size(), length()
  //
  // The count that `len()` gives, as a `std::size_t`, for generic code and
  // for comparing with other sizes without a sign conversion. They cost what
  // `len()` costs: no length is stored, so each call scans the contents for
  // the NUL, in time linear in the length. Keep the count in a variable
  // rather than calling one of them on every step of a loop.
  //
  // Example:
  //   string("Hello").size() == std::string_view("Hello").size()  // true
  [[nodiscard]] std::size_t size() const noexcept {
    return std::char_traits<char>::length((*this)());
  }
  [[nodiscard]] std::size_t length() const noexcept { return size(); }

  // empty()
  //
  // Whether the contents are "": one look at the first byte, whatever the
  // length. True for a moved-from string and for `string('\0', n)`.
  //
  // Example:
  //   string("").empty()   // true
  //   string("a").empty()  // false
  [[nodiscard]] bool empty() const noexcept { return (*this)()[0] == '\0'; }

  // operator()()
  //
  // The contents as a NUL-terminated text, never null. The pointer is
  // borrowed: it is valid until this string's buffer is next replaced or it
  // is destroyed. There is no implicit conversion to a pointer: it would make
  // the operators ambiguous.
  //
  // Example:
  //   std::printf("%s\n", s());
  [[nodiscard]] LEXIWEFT_INLINE_API const char* operator()() const noexcept LEXIWEFT_LIFETIMEBOUND {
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
  [[nodiscard]] LEXIWEFT_INLINE_API const char* operator()(int pos) const noexcept
      LEXIWEFT_LIFETIMEBOUND {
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
  [[nodiscard]] LEXIWEFT_INLINE_API char operator[](int pos) const noexcept {
    return pos < 0 ? '\0' : *(*this)(pos);
  }

  // c_str()
  //
  // The same pointer as `operator()()`, for code that prefers a name.
  [[nodiscard]] LEXIWEFT_INLINE_API const char* c_str() const noexcept LEXIWEFT_LIFETIMEBOUND {
    return (*this)();
  }

  // data()
  //
  // The same pointer as `c_str()`, under the name that generic code and
  // `std::data` look for: the contents are contiguous and end in a NUL.
  [[nodiscard]] const char* data() const noexcept LEXIWEFT_LIFETIMEBOUND { return (*this)(); }

  // view()
  //
  // The contents as a `std::string_view`, valid as long as the pointer from
  // `operator()()` is.
  [[nodiscard]] LEXIWEFT_INLINE_API std::string_view view() const noexcept LEXIWEFT_LIFETIMEBOUND {
    return (*this)();
  }

  // operator std::string_view()
  //
  // The same view as `view()`, implicitly, as `std::string` gives one, so
  // that a string passes to any function that takes a `std::string_view`.
  // A moved-from string gives a view of "". Measures the contents.
  //
  // Example:
  //   std::size_t size_of(std::string_view v);
  //   size_of(string("abc"))  // 3
  // NOLINTNEXTLINE(google-explicit-constructor): implicit, as std::string's is
  operator std::string_view() const noexcept LEXIWEFT_LIFETIMEBOUND { return view(); }

  // begin(), end()
  //
  // The contents as a range of const bytes, for range-for and the standard
  // algorithms. `end()` scans for the NUL.
  //
  // Example:
  //   std::count(s.begin(), s.end(), 'l')  // 3 for "Hello World."
  [[nodiscard]] LEXIWEFT_INLINE_API const char* begin() const noexcept LEXIWEFT_LIFETIMEBOUND {
    return (*this)();
  }
  [[nodiscard]] LEXIWEFT_INLINE_API const char* end() const noexcept LEXIWEFT_LIFETIMEBOUND {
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

  // operator+=(bytes)
  //
  // Appends a view of bytes, such as a `std::string` or a
  // `std::string_view`, up to its first NUL, as `+=` appends a text, and
  // returns `*this`. The view may be of this string's own contents.
  //
  // Example:
  //   s += std::string_view("cd\0ef", 5);  // "ab" becomes "abcd"
  //   s += std::string_view(s);           // "ab" becomes "abab"
  template <class View, std::enable_if_t<internal::is_byte_view_v<View>, int> = 0>
  string& operator+=(const View& bytes) {
    return *this = internal::concat_parts(*this, bytes);
  }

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
// other or its contents. A `char` operand is the one-byte text it holds,
// and the NUL character adds nothing, as with `+=`; no other integer type
// is taken for a character, so `s + 65` does not compile. Throws
// `std::length_error` when the result would pass `string::max_length`.
//
// Example:
//   "This is " + string("only") + " a test"  // "This is only a test"
//   string("ab") + '!'                       // "ab!"
//   '[' + string("ab")                       // "[ab"
[[nodiscard]] LEXIWEFT_API string operator+(const string& lhs, const char* rhs);
[[nodiscard]] LEXIWEFT_API string operator+(const char* lhs, const string& rhs);
[[nodiscard]] LEXIWEFT_API string operator+(const string& lhs, const string& rhs);
template <class Character, internal::if_char_t<Character> = 0>
[[nodiscard]] string operator+(const string& lhs, Character rhs) {
  return lhs + internal::bytes_of(rhs).text();
}
template <class Character, internal::if_char_t<Character> = 0>
[[nodiscard]] string operator+(Character lhs, const string& rhs) {
  return internal::bytes_of(lhs).text() + rhs;
}

// operator+ with a view of bytes
//
// A new string holding a string and a view of bytes, such as a
// `std::string` or a `std::string_view`, up to its first NUL, in either
// order: `s + std::string` and `std::string + s` both give a
// `lexiweft::string`, also as C++26. There the standard library adds
// `std::string` + string-view operators, which would take `s` as a view;
// these forms match both operands exactly, and take the view by forwarding
// reference so that a temporary `std::string` binds here as well as there,
// and so they are the better match, never an ambiguous one. Either side
// may view the other. Throws `std::length_error` when the result would
// pass `string::max_length`.
//
// Example:
//   string("ab") + std::string("cd")             // "abcd"
//   std::string_view("x\0y", 3) + string("ab")  // "xab"
template <class View, std::enable_if_t<internal::is_byte_view_v<View>, int> = 0>
[[nodiscard]] string operator+(const string& lhs, View&& rhs) {
  return internal::concat_parts(lhs, rhs);
}
template <class View, std::enable_if_t<internal::is_byte_view_v<View>, int> = 0>
[[nodiscard]] string operator+(View&& lhs, const string& rhs) {
  return internal::concat_parts(lhs, rhs);
}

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

// Comparisons with a std::string_view or a std::string
//
// The same answers, 1 or 0 as an int, in the same unsigned byte order,
// against every byte of the view, a NUL among them included, as
// `s.view() == v` would compare them: `string("a") < std::string_view("a\0",
// 2)` is 1. A `std::string` operand converts to its view. They never fail
// and never allocate.
//
// Example:
//   string("abc") == std::string("abc")       // 1
//   std::string_view("\xB3") > string("abc")  // 1
[[nodiscard]] LEXIWEFT_API int operator==(const string& lhs, std::string_view rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator==(std::string_view lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator!=(const string& lhs, std::string_view rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator!=(std::string_view lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<(const string& lhs, std::string_view rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<(std::string_view lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>(const string& lhs, std::string_view rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>(std::string_view lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<=(const string& lhs, std::string_view rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator<=(std::string_view lhs, const string& rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>=(const string& lhs, std::string_view rhs) noexcept;
[[nodiscard]] LEXIWEFT_API int operator>=(std::string_view lhs, const string& rhs) noexcept;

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

// index(subject, c)
//
// The position of the first byte `c` in `subject`, or -1; the NUL
// character is the empty pattern, found at 0. Only a `char` is taken:
// `index(s, 0)` is still the null text, found at 0, and `index(s, 65)` does
// not compile.
//
// Example:
//   index(string("a=b"), '=')  // 1
template <class Character, internal::if_char_t<Character> = 0>
[[nodiscard]] int index(const string& subject, Character c) {
  return internal::index_of_text(subject, internal::bytes_of(c).text());
}

// index(subject, pattern) with a view of bytes
//
// The same, where the subject, the pattern or both are views of bytes,
// such as a `std::string` or a `std::string_view`, read up to their first
// NUL; the other is a string or a text, and the pattern may be a `char`.
// A `std::string` subject is searched in place, through its `c_str()`; any
// other view subject need not end in a NUL, so it is copied into a
// temporary string first, which allocates.
//
// Example:
//   index(std::string("HELLO WORLD."), "WOR")          // 6
//   index(string("a\0b"), std::string("b"))            // -1
//   index(std::string_view("ab=cd"), std::string("="))  // 2
template <class Subject, class Pattern,
          std::enable_if_t<internal::is_view_call_v<Subject, Pattern>, int> = 0>
[[nodiscard]] int index(const Subject& subject, const Pattern& pattern) {
  // Kept whole: a character's byte lives in it.
  const internal::part_bytes wanted = internal::bytes_of(pattern);
  return internal::with_subject_text(
      subject, [&](const char* text) { return internal::index_in_text(text, wanted.view()); });
}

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

// split(subject, array, c)
//
// The same with the one-byte delimiter `c`; the NUL character is the empty
// delimiter.
//
// Example:
//   split(string("a,b"), array, ',')  // 2: "a", "b"
template <class Character, internal::if_char_t<Character> = 0>
int split(const string& subject, string*& array, Character c) {
  return internal::split_into_array(subject, array, internal::bytes_of(c).view());
}

// split(subject, array, delimiter) with a view of bytes
//
// The same, where the subject, the delimiter or both are views of bytes,
// such as a `std::string` or a `std::string_view`, read up to their first
// NUL; the other is a string or a text, and the delimiter may be a `char`.
// A `std::string` subject is cut in place; any other view subject is
// copied into a temporary string first. Either may view the other.
//
// Example:
//   split(std::string("a,b"), array, ',')                   // 2: "a", "b"
//   split(string("a::b"), array, std::string_view(":\0x", 3))  // 3: "a", "", "b"
template <class Subject, class Delimiter,
          std::enable_if_t<internal::is_view_call_v<Subject, Delimiter>, int> = 0>
int split(const Subject& subject, string*& array, const Delimiter& delimiter) {
  // Kept whole: a character's byte lives in it.
  const internal::part_bytes cut_at = internal::bytes_of(delimiter);
  return internal::with_subject_text(subject, [&](const char* text) {
    return internal::split_text_into_array(text, array, cut_at.view());
  });
}

// split(subject, delimiter)
//
// The pieces that `split(subject, array, delimiter)` stores, exactly those
// and in order, in a vector that owns them: nothing to release, and the
// elements past the pieces are not there. The delimiter is a string, a text
// (a null text or the literal 0 is ""), a `char` (the NUL character is "")
// or anything that converts to a `std::string_view`, such as a
// `std::string`, read up to its first NUL. The subject is a string, or,
// with any delimiter but the literal 0, a text or such a view, up to its
// first NUL: a `std::string` is cut in place, any other view is copied
// into a temporary string first. The subject and the delimiter may be one
// string, or view one another. Allocates the vector once and each piece once; if an
// allocation fails, what was made is released.
//
// Built without exceptions, a failure to allocate a piece ends the program
// with the library's one line, but a failure to allocate the vector ends it
// through std::terminate, with the standard library's message: the vector
// is allocated in the caller's code by `std::allocator`, whose only way to
// report a failure is to throw, and without exceptions that throw ends the
// program before the library sees it. Asking for the memory first without
// throwing would cost a second allocation on every call and could still be
// overtaken by another thread. Where that matters, the array form's
// allocations, and so its failures, are all the library's, and `split_view`
// allocates nothing.
//
// Example:
//   split(string("a::b"), ":")               // {"a", "", "b"}
//   split(string("a,b"), ',')                // {"a", "b"}
//   split(string("aaaa"), std::string("aa"))  // {"", "", ""}
//   split(std::string("a,b"), ',')            // {"a", "b"}
[[nodiscard]] inline std::vector<string> split(const string& subject, const string& delimiter) {
  return internal::split_into_vector(subject(), delimiter.view());
}
template <class Character, internal::if_char_t<Character> = 0>
[[nodiscard]] std::vector<string> split(const string& subject, Character c) {
  return internal::split_into_vector(subject(), internal::bytes_of(c).view());
}
template <class Subject, class Delimiter,
          std::enable_if_t<internal::is_view_call_v<Subject, Delimiter>, int> = 0>
[[nodiscard]] std::vector<string> split(const Subject& subject, const Delimiter& delimiter) {
  // Kept whole: a character's byte lives in it.
  const internal::part_bytes cut_at = internal::bytes_of(delimiter);
  return internal::with_subject_text(
      subject, [&](const char* text) { return internal::split_into_vector(text, cut_at.view()); });
}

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

// gsub with a character for the pattern, the replacement or both
//
// The same, with a `char` as the one-byte text it holds; the NUL character
// is the empty text. Only a `char` is taken, so the literal 0 is still the
// null text.
//
// Example:
//   string s("a,b,c");
//   gsub(',', ";", s);  // 2; s is "a;b;c"
//   gsub(';', '\0', s);  // 2; s is "abc"
template <class Character, internal::if_char_t<Character> = 0>
int gsub(Character pattern, const string& replacement, string& subject, int limit = 10000) {
  return internal::gsub_views(internal::bytes_of(pattern).view(), replacement.view(), subject,
                              limit);
}
template <class Character, internal::if_char_t<Character> = 0>
int gsub(const string& pattern, Character replacement, string& subject, int limit = 10000) {
  return internal::gsub_views(pattern.view(), internal::bytes_of(replacement).view(), subject,
                              limit);
}
template <class Pattern, class Replacement, internal::if_char_t<Pattern> = 0,
          internal::if_char_t<Replacement> = 0>
int gsub(Pattern pattern, Replacement replacement, string& subject, int limit = 10000) {
  return internal::gsub_views(internal::bytes_of(pattern).view(),
                              internal::bytes_of(replacement).view(), subject, limit);
}

// gsub with a view of bytes for the pattern, the replacement or both
//
// The same, with a view of bytes, such as a `std::string` or a
// `std::string_view`, read up to its first NUL; the other is a string, a
// text or a `char`. Either may view the subject itself.
//
// Example:
//   string s("a,b,c");
//   gsub(std::string(","), std::string_view(";\0x", 3), s);  // 2; s is "a;b;c"
//   gsub(std::string_view(s).substr(0, 1), "", s);           // 1; s is ";b;c"
template <class Pattern, class Replacement,
          std::enable_if_t<internal::is_view_pair_v<Pattern, Replacement>, int> = 0>
int gsub(const Pattern& pattern, const Replacement& replacement, string& subject,
         int limit = 10000) {
  return internal::gsub_views(internal::bytes_of(pattern).view(),
                              internal::bytes_of(replacement).view(), subject, limit);
}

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

// sub with a character for the pattern, the replacement or both
//
// `gsub` with a limit of 1, as above.
//
// Example:
//   string s("a,b,c");
//   sub(',', '+', s);  // 1; s is "a+b,c"
template <class Character, internal::if_char_t<Character> = 0>
int sub(Character pattern, const string& replacement, string& subject) {
  return gsub(pattern, replacement, subject, 1);
}
template <class Character, internal::if_char_t<Character> = 0>
int sub(const string& pattern, Character replacement, string& subject) {
  return gsub(pattern, replacement, subject, 1);
}
template <class Pattern, class Replacement, internal::if_char_t<Pattern> = 0,
          internal::if_char_t<Replacement> = 0>
int sub(Pattern pattern, Replacement replacement, string& subject) {
  return gsub(pattern, replacement, subject, 1);
}

// sub with a view of bytes for the pattern, the replacement or both
//
// `gsub` with a limit of 1, as above.
//
// Example:
//   string s("a,b,c");
//   sub(std::string(","), "+", s);  // 1; s is "a+b,c"
template <class Pattern, class Replacement,
          std::enable_if_t<internal::is_view_pair_v<Pattern, Replacement>, int> = 0>
int sub(const Pattern& pattern, const Replacement& replacement, string& subject) {
  return gsub(pattern, replacement, subject, 1);
}

// Reading without allocating: split_view and occurrences
//
// Two lazy forward ranges over a subject that allocate nothing, not even
// for a subject of megabytes: the pieces that `split` would cut, as
// `std::string_view`s into the subject, and the positions that `gsub`
// would replace. The subject is searched as it is walked, a batch of
// occurrences at a time, with the same searcher as `split` and `gsub`, so
// that walking to the end reads the subject once.
//
// The subject is a `string`, a text (a null text is "") or a view of
// bytes, such as a `std::string` or a `std::string_view`, read up to its
// first NUL; the search stops at a NUL, so a view subject that need not end
// in one is copied (see below). The delimiter or pattern is a `string`, a
// text, a `char` (the NUL character is the empty text) or a
// `std::string_view`, of which the bytes up to its first NUL count, as
// elsewhere in the library; no number passes for a `char`. The iterators
// are forward iterators, for the standard algorithms and `join`; from C++20
// each range is a `std::ranges::forward_range`.
//
// What the ranges keep alive:
//
// * A string passed as an rvalue, subject or pattern, is taken over by
//   move and owned by the range, so a temporary is safe where a range-for
//   would otherwise let it die before the loop runs:
//     for (std::string_view field : split_view(string("a,b"), ',')) ...
//   A range that owns its subject copies it when the range is copied.
// * A `std::string` subject passed as an rvalue, and any view subject but a
//   `std::string` (a `std::string_view`, say), is copied, up to its first
//   NUL, into a string that the range owns: the search needs a text that
//   ends in a NUL, and a temporary's bytes would die before the loop runs.
//   That is one allocation, and the view's bytes need not outlive the
//   range. A `std::string` lvalue is borrowed, through its `c_str()`.
// * A temporary that owns the bytes it converts to a `std::string_view`,
//   such as a `std::string`, does not compile as a pattern: its view would
//   dangle.
// * Everything else is borrowed: an lvalue string, a text, a
//   `std::string` lvalue, a `std::string_view` pattern. It must outlive
//   the range and stay unchanged while the range or its iterators are
//   used.
//
// Iterators are valid while the range that made them and its subject are.
// So `begin()` of a temporary range does not compile, whether or not it
// owns its subject: `split_view(string("a,b"), ',').begin()` would hand
// out an iterator into a string destroyed at the end of the statement. A
// range-for and a `std::views` pipe (C++20) keep the range itself alive
// and call `begin()` on it as an lvalue, so they take temporaries.
// Each holds the searcher's state and a batch of up to 128 positions found
// ahead, about 1.3 KB with 64-bit pointers: two iterators walk a range
// independently, a copy goes on from where its original stood, and a step
// is an increment but for one call into the library per batch. Walking a
// range again searches the subject again.

}  // namespace lexiweft

// What the ranges hold and how their iterators carry a search, defined
// here, where string is whole. Not API.
#include "lexiweft/internal/ranges.hpp"

namespace lexiweft {

// split_range
//
// The pieces of a subject cut at a delimiter, from `split_view`: a forward
// range of `std::string_view`.
class split_range {
 public:
  using iterator = internal::batch_iterator<internal::cut_walk>;

  // Made by `split_view`.
  split_range(internal::held_bytes subject, internal::held_bytes delimiter) noexcept
      : subject_(std::move(subject)), delimiter_(std::move(delimiter)) {}

  // The first piece; it searches the first batch. Not of a temporary range
  // (see above). The end reads nothing of the range, so it stays static.
  [[nodiscard]] iterator begin() const& noexcept { return {subject_.text(), delimiter_.view()}; }
  [[nodiscard]] iterator begin() const&& = delete;
  [[nodiscard]] static iterator end() noexcept { return {}; }

 private:
  internal::held_bytes subject_;
  internal::held_bytes delimiter_;
};

// split_view(subject, delimiter)
//
// The pieces that `split(subject, array, delimiter)` stores, the same
// number and the same bytes, as views into the subject, found as the range
// is walked and never copied: cut at each occurrence of the delimiter,
// taken left to right without overlap. An empty subject gives one empty
// piece; an empty delimiter cuts a non-empty subject into its single
// bytes. Allocates nothing, unless it takes over or copies a string (see
// above). Unlike `split`, it counts no overlapping occurrences: it has no
// array to size.
//
// Example:
//   for (std::string_view field : split_view(string("a::b"), ':'))  // "a", "", "b"
//   split_view("aaaaa", "aa")                                        // "", "", "a"
//   join(split_view("1,2,3", ','), " + ")                            // "1 + 2 + 3"
//   split_view(line, ';')  // a std::string line: borrowed, up to its first NUL
template <class Subject, class Delimiter,
          std::enable_if_t<internal::is_view_subject_v<Subject> &&
                               internal::is_view_pattern_v<Delimiter> &&
                               !internal::is_owning_temporary_v<Delimiter>,
                           int> = 0>
[[nodiscard]] split_range split_view(Subject&& subject, Delimiter&& delimiter) {
  return {internal::hold_subject(std::forward<Subject>(subject)),
          internal::hold_pattern(std::forward<Delimiter>(delimiter))};
}
template <class Subject, class Delimiter,
          std::enable_if_t<internal::is_view_subject_v<Subject> &&
                               internal::is_owning_temporary_v<Delimiter>,
                           int> = 0>
split_range split_view(Subject&& subject, Delimiter&& delimiter) = delete;

// occurrence_range
//
// The positions of a pattern's occurrences, from `occurrences`: a forward
// range of `int`.
class occurrence_range {
 public:
  using iterator = internal::batch_iterator<internal::position_walk>;

  // Made by `occurrences`.
  occurrence_range(internal::held_bytes subject, internal::held_bytes pattern) noexcept
      : subject_(std::move(subject)), pattern_(std::move(pattern)) {}

  // The first position; it searches the first batch. Not of a temporary
  // range (see above).
  [[nodiscard]] iterator begin() const& { return {subject_.text(), pattern_.view()}; }
  [[nodiscard]] iterator begin() const&& = delete;
  [[nodiscard]] static iterator end() noexcept { return {}; }

 private:
  internal::held_bytes subject_;
  internal::held_bytes pattern_;
};

// occurrences(subject, pattern)
//
// The positions of the occurrences of `pattern` in `subject`, left to
// right, each after the end of the last: exactly those that
// `gsub(pattern, replacement, subject, 0)` would replace, found as the
// range is walked. An empty pattern gives no position, as gsub without a
// limit replaces nothing for it. Allocates nothing, unless it takes over or
// copies a string (see above). A text longer than any string
// (`string::max_length`) can hold an occurrence whose position is no
// `int`: the walk throws `std::length_error` before it reaches it.
//
// Example:
//   for (int at : occurrences(string("banana"), "an"))  // 1, 3
//   occurrences("aaaaa", "aa")                         // 0, 2
//   occurrences("abc", "")                             // nothing
//   occurrences(std::string_view("banana"), 'a')        // 1, 3, 5, from a copy
template <
    class Subject, class Pattern,
    std::enable_if_t<internal::is_view_subject_v<Subject> && internal::is_view_pattern_v<Pattern> &&
                         !internal::is_owning_temporary_v<Pattern>,
                     int> = 0>
[[nodiscard]] occurrence_range occurrences(Subject&& subject, Pattern&& pattern) {
  return {internal::hold_subject(std::forward<Subject>(subject)),
          internal::hold_pattern(std::forward<Pattern>(pattern))};
}
template <
    class Subject, class Pattern,
    std::enable_if_t<
        internal::is_view_subject_v<Subject> && internal::is_owning_temporary_v<Pattern>, int> = 0>
occurrence_range occurrences(Subject&& subject, Pattern&& pattern) = delete;

// substr(subject, position, max_count)
//
// `mid(subject, position, max_count)`: at most `max_count` bytes from
// `position` on, clipped to the contents. A start before the first byte
// shortens the result, by mid's interval rule; AWK, counting from 1,
// moves such a start up to the first character and keeps the count, so
// that its `substr("abcdef", 0, 2)` is "ab" where `substr(s, -1, 2)`, the
// same interval here, is "a".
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

// getline(in, s, delimiter), operator>>(in, s)
//
// Read as `std::getline` and `operator>>` read into a `std::string`, with
// the same stream states: `getline` reads up to the delimiter, which it
// consumes and does not store, or to the end of the input (eofbit);
// `>>` skips leading whitespace and reads one word, up to the next
// whitespace byte or as many as a positive `width()` allows, which it then
// resets. Either sets failbit when it extracts nothing, and then leaves `s`
// as `std::string` would be left: "" if the stream was good when called,
// as it was otherwise. A line or word has no length limit below
// `string::max_length`; a NUL byte in it ends the contents, as in any text.
//
// A stream that throws on the state it gets (see its exceptions()) throws
// with `s` as it was. If the bytes read pass `max_length`, the call throws
// `std::length_error` with the bytes consumed and `s` unchanged. If memory runs out while
// reading, the stream gets badbit (and throws if its exceptions() ask for
// that), as for a `std::string`; `s` is unchanged, and so it is when
// memory runs out for its new buffer, which throws `std::bad_alloc`.
//
// Example:
//   std::istringstream in("ab cd\nef");
//   getline(in, s);  // s is "ab cd"
//   in >> s;         // s is "ef"; eofbit set
LEXIWEFT_API std::istream& getline(std::istream& in, string& s, char delimiter = '\n');
LEXIWEFT_API std::istream& operator>>(std::istream& in, string& s);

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

// concat(texts)
//
// The texts one after the other, all measured first, then copied into a
// buffer allocated once. A null text is "".
//
// Example:
//   concat({"ab", nullptr, "cd"})  // "abcd"
[[nodiscard]] LEXIWEFT_API string concat(std::initializer_list<const char*> texts);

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
  return internal::concat_parts(parts...);
}

// join(first, last, separator) over an array of strings
//
// The strings of [first, last), such as the array that `split` makes, with
// `separator` (its bytes up to its first NUL) between each two of them;
// "" when there are none. The same as the templates below, but each string
// is measured once where they would measure it twice; they call it for
// arrays of strings: string pointers, ranges such as a std::vector or a
// std::array of strings, a std::vector's iterators, and from C++20 any
// contiguous iterators over strings. The separator may be one of the
// strings.
//
// Example:
//   join(array, array + 3, std::string_view(", "))  // "a, b, c"
[[nodiscard]] LEXIWEFT_API string join(const string* first, const string* last,
                                       std::string_view separator);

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
  return internal::join_range(range, separator);
}

}  // namespace lexiweft

// The helpers that the templates above call, defined where string and
// string_builder are whole. Not API.
#include "lexiweft/internal/assembly.hpp"

namespace std {

// Hashes the contents, so that strings equal under `==` hash alike, and to
// the value that `std::hash<std::string_view>` gives for the same bytes.
//
// The hash is transparent: a `std::string_view` (or a `std::string`) hashes
// as `std::hash<std::string_view>` hashes every byte of it, a NUL among
// them, as the comparisons with a view count every byte; a text hashes as a
// string of its bytes would, a null text as "". So a container whose
// equality is transparent too, `std::equal_to<>`, finds a key by them
// without making a string, as C++20 lets `find`, `count`, `contains` and
// `equal_range` do.
//
// Example:
//   std::unordered_map<lexiweft::string, int, std::hash<lexiweft::string>,
//                      std::equal_to<>> counts;
//   counts.find(std::string_view("word"));  // no string made, no allocation
template <>
struct hash<lexiweft::string> {
  using is_transparent = void;

  std::size_t operator()(const lexiweft::string& s) const noexcept {
    return std::hash<std::string_view>{}(s.view());
  }
  std::size_t operator()(std::string_view bytes) const noexcept {
    return std::hash<std::string_view>{}(bytes);
  }
  std::size_t operator()(const char* text) const noexcept {
    return std::hash<std::string_view>{}(text != nullptr ? text : "");
  }
};

}  // namespace std

// std::format and std::print, wherever the standard library has <format>:
// a string formats exactly as a `std::string_view` of its contents, with the
// same width, fill, alignment and precision (which cuts the contents), the
// same debug form `{:?}` where the library has one, and the same
// `std::format_error` for a specifier that a string does not take, such as
// `{:d}`. Inside a formatted range, `std::vector<string>` with `{}` or
// `{::?}` say, a string is an element as a view would be: quoted and escaped
// under the range's debug default. `std::format(L"...", s)` does not
// compile, as with a `std::string`: bytes are not wide characters.
//
// It is here rather than in a header of its own because C++23 would format a
// string that has no formatter of its own as a range of characters,
// `['a', 'b', 'c']`, with no warning to a program that forgot that header.
// The cost is <format> in every translation unit that includes this header
// where <format> exists. For {fmt}, see lexiweft/fmt.hpp.
//
// Example:
//   std::format("[{:>8}]", lexiweft::string("abc"))    // "[     abc]"
//   std::format("[{:*^7.2}]", lexiweft::string("abc"))  // "[**ab***]"
//   std::format("{:?}", lexiweft::string("a\tb"))        // "\"a\\tb\"" (C++23)
//   std::print("{}\n", lexiweft::string("abc"));
#if defined(__has_include)
#if __has_include(<version>)
#include <version>
#endif
#endif

#if defined(__cpp_lib_format)
#include <format>

namespace std {

template <>
struct formatter<lexiweft::string, char> : formatter<std::string_view, char> {
  // Parsing, and set_debug_format where there is one, are the view's own,
  // so every specifier means the same.
  template <class FormatContext>
  auto format(const lexiweft::string& s, FormatContext& ctx) const -> decltype(ctx.out()) {
    return formatter<std::string_view, char>::format(s.view(), ctx);
  }
};

// Disabled, as the standard disables std::string's wide formatter.
template <>
struct formatter<lexiweft::string, wchar_t> {
  formatter() = delete;
  formatter(const formatter&) = delete;
  formatter(formatter&&) = delete;
  formatter& operator=(const formatter&) = delete;
  formatter& operator=(formatter&&) = delete;
  ~formatter() = default;
};

}  // namespace std
#endif

#endif  // LEXIWEFT_STRING_HPP
