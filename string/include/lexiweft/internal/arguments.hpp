// SPDX-License-Identifier: MIT
// lexiweft/internal/arguments.hpp: not API, do not include.
//
// How the declarations of lexiweft/string.hpp take their arguments, which
// that header includes before them, and which need string and
// string_builder declared only: the tag that hands a buffer to a string,
// the traits that keep numbers from passing for characters or parts,
// and `bytes_of`, the one reading of a part of any kind. Nothing here is
// API; names and forms change without notice.

#ifndef LEXIWEFT_INTERNAL_ARGUMENTS_HPP
#define LEXIWEFT_INTERNAL_ARGUMENTS_HPP

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lexiweft {

class string;
class string_builder;

namespace internal {

// How the library's own sources hand a finished buffer to a string.
struct adopt_tag {};
struct buffer_access;

// What a string without a buffer reads as. The accessors that hand out
// pointers are inline, so that all of them give this same address within
// any one program or library, however the library is linked.
inline constexpr char empty_text[1] = {'\0'};

// The types that must not pass for a `char`: every other arithmetic type
// (`int`, `bool`, `signed char`, `char8_t`, ...) and enumerations.
template <class T>
inline constexpr bool is_not_a_char_v =
    (std::is_arithmetic_v<T> && !std::is_same_v<T, char>) || std::is_enum_v<T>;

// The forms that take a character where a text is meant are templates
// that accept exactly `char`, so that no other integer converts its way
// in and the literal 0 still means the null text.
template <class T>
using if_char_t = std::enable_if_t<std::is_same_v<T, char>, int>;

// A view's bytes up to its first NUL.
constexpr std::string_view up_to_nul(std::string_view bytes) noexcept {
  return bytes.substr(0, bytes.find('\0'));
}

// Where the library's split puts the pieces of the owning split: a
// container of the caller's module, which allocates and grows there.
struct piece_sink {
  void* container;
  void (*reserve)(void* container, std::size_t count);
  void (*give)(void* container, string&& piece) noexcept;
};

// The elements of a join whose elements are views of bytes (std::string_view,
// std::string and the like), handed to the library a batch at a time: each
// call of `next` writes the next views, at most `capacity` of them, to `out`
// and returns how many, 0 once all are given; `rewind` starts over. Either
// may throw what the caller's iterators throw.
struct view_source {
  void* elements;
  std::size_t (*next)(void* elements, std::string_view* out, std::size_t capacity);
  void (*rewind)(void* elements);
};

// A view of bytes, such as a std::string or a std::string_view: anything
// that converts to a std::string_view and is neither a string nor a text.
// The forms that take one read its bytes up to its first NUL.
template <class T, class Decayed = std::decay_t<T>>
inline constexpr bool is_byte_view_v =
    std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<Decayed, string> &&
    !std::is_same_v<Decayed, const char*> && !std::is_same_v<Decayed, char*> &&
    !std::is_same_v<Decayed, std::nullptr_t>;

// A delimiter given as a view of bytes.
template <class T>
inline constexpr bool is_view_delimiter_v = is_byte_view_v<T>;

// Whether a view of bytes ends in a NUL at its first NUL, as a
// std::string's c_str() does: the text that it gives is exactly the bytes
// that the library reads from the view, with nothing to copy.
template <class T, class = void>
struct has_c_str : std::false_type {};
template <class T>
struct has_c_str<
    T, std::enable_if_t<std::is_same_v<decltype(std::declval<const T&>().c_str()), const char*>>>
    : std::true_type {};

// The parts of concat, join and string_builder.

// Whether a `Part` is a text: a character pointer or array, or a null
// pointer, which is read as "".
template <class Part, class Decayed = std::decay_t<Part>>
inline constexpr bool is_text_part_v =
    std::is_same_v<Decayed, const char*> || std::is_same_v<Decayed, char*> ||
    std::is_same_v<Decayed, std::nullptr_t>;

// Whether a `Part` is one of the part kinds. Each test names exact types,
// so that no number converts its way into a part.
template <class Part, class Decayed = std::decay_t<Part>>
inline constexpr bool is_part_v =
    std::is_same_v<Decayed, string> || std::is_same_v<Decayed, char> || is_text_part_v<Part> ||
    std::is_convertible_v<const Part&, std::string_view>;

// Whether a part reads as a text without being measured: a string, a text
// or a character. join hands the other parts, views, to the library, which
// takes each one's size() as it is.
template <class Part, class Decayed = std::decay_t<Part>>
inline constexpr bool is_text_like_v =
    std::is_same_v<Decayed, string> || std::is_same_v<Decayed, char> || is_text_part_v<Part>;

// The bytes that a part adds, kept in the form the part gives them, so
// that each use reads them once: a text read up to its NUL (a string's
// contents, a text, or a character held here with a NUL after it), or a
// view read up to its first NUL. A character's bytes live in this object;
// the others' in the part.
class part_bytes {
 public:
  enum class form : unsigned char { text, character, view };

  // A null text is "".
  explicit part_bytes(const char* text) noexcept : data_(text != nullptr ? text : empty_text) {}
  explicit part_bytes(char c) noexcept : character_{c, '\0'}, form_(form::character) {}
  explicit part_bytes(std::string_view bytes) noexcept
      : data_(bytes.data()), size_(bytes.size()), form_(form::view) {}

  [[nodiscard]] form given_as() const noexcept { return form_; }

  // The bytes as a text, for every form but a view.
  [[nodiscard]] const char* text() const noexcept {
    return form_ == form::character ? character_ : data_;
  }

  // The character of a character part.
  [[nodiscard]] char character() const noexcept { return character_[0]; }

  // A view part as it was given, NUL and all.
  [[nodiscard]] std::string_view given_view() const noexcept { return {data_, size_}; }

  // The bytes, measured.
  [[nodiscard]] std::string_view view() const noexcept {
    switch (form_) {
      case form::character:
        return {character_, character_[0] != '\0' ? std::size_t{1} : 0};
      case form::view:
        return up_to_nul(given_view());
      case form::text:
        break;
    }
    return data_;
  }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  char character_[2] = {};
  form form_ = form::text;
};

// A part of any kind as its bytes. Every use of a part reads it through
// this: its length, its text, its view, its appending.
template <class Part>
part_bytes bytes_of(const Part& part) noexcept {
  using decayed = std::decay_t<Part>;
  if constexpr (std::is_same_v<decayed, string>) {
    return part_bytes(part());
  } else if constexpr (std::is_same_v<decayed, char>) {
    return part_bytes(part);
  } else if constexpr (is_text_part_v<Part>) {
    const char* const text = part;
    return part_bytes(text);
  } else {
    const std::string_view bytes = part;
    return part_bytes(bytes);
  }
}

// a + b, or SIZE_MAX where that would wrap: a total too long for a string
// stays too long however many parts follow.
constexpr std::size_t saturating_sum(std::size_t a, std::size_t b) noexcept {
  return b > SIZE_MAX - a ? SIZE_MAX : a + b;
}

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

// Whether an iterator points straight into an array of strings.
template <class Iterator>
inline constexpr bool is_string_pointer_v = std::is_pointer_v<Iterator>&&
    std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Iterator>>, string>;

// Whether an iterator is a std::vector<string>'s, known by its type alone.
// (`Element` only defers the vector's naming until string is complete.)
template <class Iterator, class Element = string>
inline constexpr bool is_string_vector_iterator_v =
    std::is_same_v<Iterator, typename std::vector<Element>::iterator> ||
    std::is_same_v<Iterator, typename std::vector<Element>::const_iterator>;

// Whether an iterator walks an array of strings: a pointer (which is what a
// std::array's iterators are with libstdc++ and libc++) or a std::vector's
// iterator, or from C++20 any contiguous iterator.
template <class Iterator>
constexpr bool is_string_array_iterator() noexcept {
#if defined(__cpp_lib_concepts)
  if constexpr (std::contiguous_iterator<Iterator>) {
    return std::is_same_v<std::iter_value_t<Iterator>, string>;
  }
#endif
  return is_string_pointer_v<Iterator> || is_string_vector_iterator_v<Iterator>;
}

// Whether a range keeps its strings in one array, as a std::vector or a
// std::array of strings does.
template <class Range, class = void>
struct is_string_array : std::false_type {};
template <class Range>
struct is_string_array<Range, std::void_t<decltype(std::data(std::declval<const Range&>())),
                                          decltype(std::size(std::declval<const Range&>()))>>
    : std::bool_constant<is_string_pointer_v<decltype(std::data(std::declval<const Range&>()))>> {};

// The texts that a function reads a subject from: a string, a text or a
// view of bytes, never a character.
template <class Subject>
inline constexpr bool is_subject_v = std::is_same_v<std::decay_t<Subject>, string> ||
                                     is_text_part_v<Subject> || is_byte_view_v<Subject>;

// The forms of index, split, gsub and sub that take views: exactly the
// calls in which one of the two texts is a view of bytes and the other is
// of a kind that the function takes, so that no call that the other forms
// take finds a second form.
template <class Subject, class Pattern>
inline constexpr bool is_view_call_v = is_subject_v<Subject>&& is_part_v<Pattern> &&
                                       (is_byte_view_v<Subject> || is_byte_view_v<Pattern>);
template <class Pattern, class Replacement>
inline constexpr bool is_view_pair_v = is_part_v<Pattern>&& is_part_v<Replacement> &&
                                       (is_byte_view_v<Pattern> || is_byte_view_v<Replacement>);

// The results that need string and string_builder whole, defined in
// lexiweft/internal/assembly.hpp, which lexiweft/string.hpp includes after
// them.
inline std::vector<string> split_into_vector(const char* subject, std::string_view delimiter);
template <class Subject, class Use>
decltype(auto) with_subject_text(const Subject& subject, Use use);
template <class... Parts>
string concat_parts(const Parts&... parts);
template <class Iterator, class Separator>
string join_elements(Iterator first, Iterator last, const Separator& separator);
template <class Range, class Separator>
string join_range(const Range& range, const Separator& separator);

}  // namespace internal

}  // namespace lexiweft

#endif  // LEXIWEFT_INTERNAL_ARGUMENTS_HPP
