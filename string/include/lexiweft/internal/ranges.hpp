// SPDX-License-Identifier: MIT
// lexiweft/internal/ranges.hpp: not API, do not include.
//
// What split_view and occurrences hold: their subject and pattern, borrowed
// or taken over, and the batch of positions with the searcher's state that
// each iterator carries. Nothing here is API; names and forms change
// without notice.
//
// A held string needs string whole, so lexiweft/string.hpp includes this
// after the class and before the ranges. The public header comes first
// here, outside the guard, so that a file that includes this one first
// gets it from there, in that place, too.
#include "lexiweft/string.hpp"

#ifndef LEXIWEFT_INTERNAL_RANGES_HPP
#define LEXIWEFT_INTERNAL_RANGES_HPP

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lexiweft/internal/arguments.hpp"

namespace lexiweft::internal {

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
inline constexpr bool is_view_subject_v =
    std::is_same_v<std::decay_t<Subject>, string> || is_text_part_v<Subject>;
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

template <class Subject>
held_bytes hold_subject(Subject&& subject) {
  if constexpr (!std::is_same_v<std::decay_t<Subject>, string>) {
    return {bytes_of(subject).text(), 0};
  } else if constexpr (std::is_lvalue_reference_v<Subject>) {
    return {subject(), 0};
  } else {
    return held_bytes{string(std::forward<Subject>(subject))};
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

}  // namespace lexiweft::internal

#endif  // LEXIWEFT_INTERNAL_RANGES_HPP
