// SPDX-License-Identifier: MIT
// An executable statement of what every lexiweft::string operation returns,
// written on std::string and nothing else, so that the fuzz target can hold
// the library to it. It follows the documented step lists as written (gsub
// rebuilds the whole subject for every replacement) and defines every
// argument value the way the library's contract does: positions and counts
// clipped to the contents, a null text read as "", a result longer than
// max_length answered with std::length_error before anything changes.
//
// Values are plain std::string holding no NUL byte. Texts come in as
// `const char*` and are copied before anything is changed, so a text that
// points into the very string being changed is read as it was.
//
// The model builds every result it gives. A result the library would build
// but that is longer than `build_limit` (a string of a gigabyte is legal)
// makes the model throw `too_big` instead, so that a caller knows not to ask
// the library either.

#ifndef LEXIWEFT_FUZZ_REFERENCE_MODEL_HPP
#define LEXIWEFT_FUZZ_REFERENCE_MODEL_HPP

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace reference {

// INT_MAX - 1, or less where objects must stay below PTRDIFF_MAX bytes.
inline constexpr std::int64_t max_length =
    PTRDIFF_MAX - 2 < INT_MAX - 1 ? std::int64_t{PTRDIFF_MAX - 2} : std::int64_t{INT_MAX - 1};
inline constexpr std::int64_t build_limit = 1 << 16;

// Thrown when a result is valid but longer than the model agrees to build.
struct too_big {};

// Construction.
std::string make_empty();
std::string make_repeated(char c, int count);
std::string make_repeated(const char* text, int multiplier);
std::string make_repeated(const std::string& source, int multiplier);

// Assignment; each replaces the whole contents.
void assign(std::string& self, const std::string& source);
void assign(std::string& self, const char* text);
void assign(std::string& self, char c);

// operator()(pos) and operator[](pos).
std::string tail(const std::string& s, int pos);
char at(const std::string& s, int pos);

// operator+= and operator+.
void append(std::string& self, char c);
void append(std::string& self, const char* text);
void append(std::string& self, const std::string& other);
std::string concatenate(const std::string& lhs, const char* rhs);
std::string concatenate(const char* lhs, const std::string& rhs);
std::string concatenate(const std::string& lhs, const std::string& rhs);

// concat, join and string_builder take parts: a string, a text (a null
// one is ""), a character (the NUL character adds nothing) or a
// std::string_view (its bytes up to its first NUL). These give the bytes
// that each adds.
std::string text_part(const char* text);
std::string character_part(char c);
std::string view_part(const std::string& bytes);

// concat(parts...) and concat({texts}): the parts one after the other.
std::string concat(const std::vector<std::string>& parts);

// join: the elements with the separator between each two of them.
std::string join(const std::vector<std::string>& elements, const std::string& separator);

// string_builder: append(part) and operator+=(part) add the part's bytes as
// append does above; reserve(n) changes no contents but refuses a size
// past max_length; str() gives the contents.
void builder_append(std::string& contents, const std::string& part);
void builder_reserve(std::size_t n);

// operator* and operator*=.
std::string times(const std::string& s, int n);
void times_assign(std::string& self, int n);

// Substrings and case.
std::string mid(const std::string& s, int pos, int n);
std::string left(const std::string& s, int n);
std::string right(const std::string& s, int n);
std::string to_upper(const std::string& s);
std::string to_lower(const std::string& s);

std::string justify(const std::string& s, int type, int width, int clip);

// The six relations, each answering 1 or 0 for lhs R rhs.
enum class relation { eq, ne, lt, gt, le, ge };
int holds(relation r, const std::string& lhs, const std::string& rhs);
// The same with the text forms; a null text is "".
int holds(relation r, const std::string& lhs, const char* rhs);
int holds(relation r, const char* lhs, const std::string& rhs);

// The AWK-style functions.
int index(const std::string& subject, const std::string& pattern);

struct split_result {
  int count = 0;                   // pieces stored, from element 0
  std::vector<std::string> array;  // the whole array, at the size split allocates
};
split_result split(const std::string& subject, const std::string& delimiter);

int gsub(const std::string& pattern, const std::string& replacement, std::string& subject,
         int limit = 10000);
int sub(const std::string& pattern, const std::string& replacement, std::string& subject);
std::string substr(const std::string& subject, int position, int max_count = 10000);

// The forms that take the standard library's types and characters. A view
// of bytes is held in a std::string that may hold NUL bytes.

// string(view): the bytes before the first NUL.
std::string from_bytes(const std::string& bytes);

// The text that a character stands for: the character, or "" for the NUL.
std::string one_byte(char c);

// string R view and view R string, in which every byte of the view counts,
// a NUL among them, a proper prefix first.
int holds_against_view(relation r, const std::string& lhs, const std::string& view);
int view_holds(relation r, const std::string& view, const std::string& rhs);

// The pieces of the owning split and of split_view: the array's first
// `count` elements.
std::vector<std::string> split_pieces(const std::string& subject, const std::string& delimiter);

// One call of getline or >> on the input from `position` on, in a stream
// whose state was good or not: what the string becomes (if it is
// assigned), where the input stands after it and the bits it sets.
struct read_result {
  bool assigned = false;
  std::string value;
  std::size_t position = 0;
  bool eof = false;
  bool fail = false;
};
read_result get_line(const std::string& input, std::size_t position, bool good, char delimiter);
// >> skipping whitespace, with no width.
read_result read_word(const std::string& input, std::size_t position, bool good);
// occurrences: the positions at which gsub without a limit replaces, in the
// subject as it was: a match at p, and the scan goes on at p plus the
// pattern's length. An empty pattern gives none, as gsub without a limit
// replaces nothing.
std::vector<int> occurrences(const std::string& subject, const std::string& pattern);

}  // namespace reference

#endif  // LEXIWEFT_FUZZ_REFERENCE_MODEL_HPP
