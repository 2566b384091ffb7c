// SPDX-License-Identifier: MIT
// lexiweft/internal/ranges.hpp: not API, do not include.
//
// What split_view and occurrences hold: their subject and pattern, borrowed
// or taken over, the batch of positions with the searcher's state that
// each iterator carries, and the one iterator of both ranges. Nothing here
// is API; names and forms change without notice.
//
// A held string needs string whole, so lexiweft/string.hpp includes this
// after the class and before the ranges. The public header comes first
// here, outside the guard, so that a file that includes this one first
// gets it from there, in that place, too.
#include "lexiweft/string.hpp"

#ifndef LEXIWEFT_INTERNAL_RANGES_HPP
#define LEXIWEFT_INTERNAL_RANGES_HPP

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lexiweft/internal/arguments.hpp"
#include "lexiweft/internal/entry_points.hpp"

namespace lexiweft {

class split_range;
class occurrence_range;

namespace internal {

// The bytes of a range's subject or pattern: borrowed, or a string that the
// range has taken over, whose buffer goes wherever the range goes. Not API.
class held_bytes {
 public:
  held_bytes(const char* bytes, std::size_t length) noexcept : bytes_(bytes), length_(length) {}
  explicit held_bytes(string&& owned) noexcept : owned_(std::move(owned)) {}

  // The contents as a text, for a subject, which is measured as it is
  // searched.
  [[nodiscard]] const char* text() const noexcept { return owned_ ? (*owned_)() : bytes_; }
  // The contents as bytes, for a pattern.
  [[nodiscard]] std::string_view view() const noexcept {
    return owned_ ? owned_->view() : std::string_view(bytes_, length_);
  }

 private:
  const char* bytes_ = nullptr;
  std::size_t length_ = 0;
  std::optional<string> owned_;
};

// Every byte value at its own position, so that a `char` has bytes to
// point to that outlive it: no range, and no list of concat's parts, has to
// carry a copy along. Not API.
struct byte_values {
  char at[256];
};
constexpr byte_values all_byte_values() noexcept {
  byte_values values{};
  for (int b = 0; b < 256; ++b) {
    values.at[b] = static_cast<char>(b);
  }
  return values;
}
inline constexpr byte_values every_byte = all_byte_values();

// A part's bytes, in storage that lasts as long as the part does: a
// character's byte, which a copy of it would hold only as long as the
// copy, is the table's, and the NUL character has none.
template <class Part>
std::string_view lasting_bytes_of(const Part& part) noexcept {
  if constexpr (std::is_same_v<std::decay_t<Part>, char>) {
    return {&every_byte.at[static_cast<unsigned char>(part)], part != '\0' ? std::size_t{1} : 0};
  } else {
    return bytes_of(part).view();
  }
}

// The kinds of subject and of pattern that the ranges take, each named
// exactly, so that no number passes for a character.
template <class Subject>
inline constexpr bool is_view_subject_v = is_subject_v<Subject>;
template <class Pattern>
inline constexpr bool is_view_pattern_v =
    is_view_subject_v<Pattern> || std::is_same_v<std::decay_t<Pattern>, char> ||
    std::is_convertible_v<const std::decay_t<Pattern>&, std::string_view>;

// A temporary that owns the bytes of the view it converts to, such as a
// std::string: a range holding that view would outlive the bytes.
template <class Pattern, class Decayed = std::decay_t<Pattern>>
inline constexpr bool is_owning_temporary_v =
    !std::is_lvalue_reference_v<Pattern> && std::is_class_v<Decayed> &&
    !std::is_same_v<Decayed, string> && !std::is_trivially_copyable_v<Decayed> &&
    std::is_convertible_v<const Decayed&, std::string_view>;

// A subject is searched as a text, up to its NUL: a view of bytes is
// borrowed only where it is an lvalue that ends in a NUL at its first NUL,
// a std::string; a temporary one, or one that need not end in a NUL, such
// as a std::string_view, is copied into a string that the range owns.
template <class Subject>
held_bytes hold_subject(Subject&& subject) {
  using decayed = std::decay_t<Subject>;
  if constexpr (is_text_part_v<Subject>) {
    return {bytes_of(subject).text(), 0};
  } else if constexpr (std::is_same_v<decayed, string>) {
    if constexpr (std::is_lvalue_reference_v<Subject>) {
      return {subject(), 0};
    } else {
      return held_bytes{string(std::forward<Subject>(subject))};
    }
  } else if constexpr (has_c_str<decayed>::value && std::is_lvalue_reference_v<Subject>) {
    return {subject.c_str(), 0};
  } else {
    const std::string_view bytes = subject;
    return held_bytes{string(bytes)};
  }
}

template <class Pattern>
held_bytes hold_pattern(Pattern&& pattern) {
  using decayed = std::decay_t<Pattern>;
  if constexpr (std::is_same_v<decayed, string> && !std::is_lvalue_reference_v<Pattern>) {
    return held_bytes{string(std::forward<Pattern>(pattern))};
  } else {
    // The range outlives this call.
    const std::string_view bytes = lasting_bytes_of(pattern);
    return {bytes.data(), bytes.size()};
  }
}

// The positions of a search, which the library gives an iterator a batch
// at a time with one call, together with the searcher's state, kept here
// opaque. Not API.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): arrays written before read
struct scan_batch {
  static constexpr std::size_t capacity = 128;

  alignas(std::size_t) alignas(const char*) unsigned char scanner[24 * sizeof(std::size_t)];
  // at[1, last] are the batch's positions; at[0] is the last position of
  // the batch before it, so that a piece can start after it.
  std::size_t at[capacity + 2];
  std::size_t last = 0;
  bool ended = true;  // no batch follows this one

  // A copy of what `source` has not yet handed out, from at[from] on, and
  // of the searcher if it goes on.
  void copy_from(const scan_batch& source, std::size_t from) noexcept {
    last = source.last;
    ended = source.ended;
    for (std::size_t i = from; last > 0 && i <= last; ++i) {
      at[i] = source.at[i];
    }
    if (!ended) {
      for (std::size_t i = 0; i < sizeof scanner; ++i) {
        scanner[i] = source.scanner[i];
      }
    }
  }
};

// An iterator's copy takes only the positions it has yet to hand out, and
// one that is not at the end always has them; GCC cannot see that on some
// targets (s390x, ppc64el, riscv64) and warns that they may be
// uninitialised where they are read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The iterator of split_view and of occurrences: the batch of positions it
// has yet to hand out, the next batch asked for from the library when it
// runs out. `Walk` says what a range's elements are and which searches
// fill the batch. Not API.
template <class Walk>
class batch_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = typename Walk::value_type;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = value_type;

  // The end of every range.
  batch_iterator() noexcept = default;
  batch_iterator(const batch_iterator& other) noexcept { *this = other; }
  batch_iterator(batch_iterator&& other) noexcept { *this = other; }
  batch_iterator& operator=(const batch_iterator& other) noexcept {
    if (this != &other) {
      text_ = other.text_;
      pattern_length_ = other.pattern_length_;
      next_ = other.next_;
      batch_.copy_from(other.batch_, next_ - 1);
    }
    return *this;
  }
  batch_iterator& operator=(batch_iterator&& other) noexcept {
    *this = other;
    return *this;
  }
  ~batch_iterator() = default;

  // The element; the end gives Walk's value for none.
  value_type operator*() const noexcept {
    if (text_ == nullptr) {
      return Walk::none();
    }
    return Walk::element(text_, batch_, next_, pattern_length_);
  }

  batch_iterator& operator++() noexcept(Walk::never_throws) {
    if (next_ < batch_.last) {
      ++next_;
    } else if (batch_.ended) {
      text_ = nullptr;
    } else {
      Walk::resume(batch_, pattern_length_);
      next_ = 1;
      end_if_empty();
    }
    return *this;
  }
  // NOLINTNEXTLINE(cert-dcl21-cpp): a const result is not std::incrementable
  batch_iterator operator++(int) noexcept(Walk::never_throws) {
    batch_iterator before = *this;
    ++*this;
    return before;
  }

  // Elements end at different positions.
  friend bool operator==(const batch_iterator& a, const batch_iterator& b) noexcept {
    return a.text_ == b.text_ &&
           (a.text_ == nullptr || a.batch_.at[a.next_] == b.batch_.at[b.next_]);
  }
  friend bool operator!=(const batch_iterator& a, const batch_iterator& b) noexcept {
    return !(a == b);
  }

 private:
  friend typename Walk::range;

  // The first element of `text` searched for `pattern`.
  batch_iterator(const char* text, std::string_view pattern) noexcept(Walk::never_throws)
      : text_(text), pattern_length_(pattern.size()) {
    Walk::start(batch_, text, pattern);
    end_if_empty();
  }

  void end_if_empty() noexcept {
    if (batch_.last == 0) {
      text_ = nullptr;
    }
  }

  const char* text_ = nullptr;  // null at the end
  std::size_t pattern_length_ = 0;
  std::size_t next_ = 1;  // the element is the one that ends at batch_.at[next_]
  scan_batch batch_;
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// split_view's pieces: views of the text between the cuts.
struct cut_walk {
  using range = split_range;
  using value_type = std::string_view;
  static constexpr bool never_throws = true;

  static void start(scan_batch& batch, const char* text, std::string_view delimiter) noexcept {
    start_cuts(batch, text, delimiter.data(), delimiter.size());
  }
  static void resume(scan_batch& batch, std::size_t length) noexcept {
    continue_cuts(batch, length);
  }
  static value_type none() noexcept { return {}; }
  static value_type element(const char* text, const scan_batch& batch, std::size_t next,
                            std::size_t length) noexcept {
    const std::size_t start = batch.at[next - 1] + length;
    return {text + start, batch.at[next] - start};
  }
};

// The positions of occurrences; an empty pattern has none.
struct position_walk {
  using range = occurrence_range;
  using value_type = int;
  static constexpr bool never_throws = false;

  static void start(scan_batch& batch, const char* text, std::string_view pattern) {
    if (!pattern.empty()) {
      start_positions(batch, text, pattern.data(), pattern.size());
    }
  }
  static void resume(scan_batch& batch, std::size_t /*length*/) { continue_positions(batch); }
  static value_type none() noexcept { return -1; }
  static value_type element(const char* /*text*/, const scan_batch& batch, std::size_t next,
                            std::size_t /*length*/) noexcept {
    return static_cast<int>(batch.at[next]);
  }
};

}  // namespace internal

}  // namespace lexiweft

#endif  // LEXIWEFT_INTERNAL_RANGES_HPP
