// SPDX-License-Identifier: MIT
// lexiweft/internal/entry_points.hpp: not API, do not include.
//
// The library's exported functions that only its own headers call: the
// templates of lexiweft/string.hpp reach the library's code through these,
// in one call, once they have read their arguments. Each has a name of its
// own, so that no public name has a second meaning that takes an internal
// type; a new form of a public function that needs the library's code adds
// its entry point here. Nothing here is API: a name may go in a later
// version, whose library then keeps it as a forwarder for the programs
// built against this one.

#ifndef LEXIWEFT_INTERNAL_ENTRY_POINTS_HPP
#define LEXIWEFT_INTERNAL_ENTRY_POINTS_HPP

#include <cstddef>
#include <string_view>

#include "lexiweft/internal/export.hpp"

namespace lexiweft {

class string;

namespace internal {

struct piece_sink;
struct scan_batch;
struct view_source;

// index(subject, pattern) for a pattern that holds no NUL.
[[nodiscard]] LEXIWEFT_API int index_of_text(const string& subject, const char* pattern);

// split(subject, array, delimiter) for a delimiter of bytes that hold no
// NUL.
LEXIWEFT_API int split_into_array(const string& subject, string*& array,
                                  std::string_view delimiter);

// The owning split: the pieces, given to the caller's container.
LEXIWEFT_API void split_into_sink(const string& subject, std::string_view delimiter,
                                  const piece_sink& pieces);

// The `count` views of `parts` one after the other, in a buffer allocated
// once.
[[nodiscard]] LEXIWEFT_API string concat_views(const std::string_view* parts, std::size_t count);

// join(elements, separator) for a range of views: each element read up to
// its first NUL and measured once, with `separator`, which holds no NUL,
// between them.
[[nodiscard]] LEXIWEFT_API string join_views(const view_source& elements,
                                             std::string_view separator);

// gsub(pattern, replacement, subject, limit) for a pattern and a replacement
// of bytes that hold no NUL.
LEXIWEFT_API int gsub_views(std::string_view pattern, std::string_view replacement, string& subject,
                            int limit);

// index(subject, pattern) for a subject given as a text and a pattern of
// bytes that hold no NUL.
[[nodiscard]] LEXIWEFT_API int index_in_text(const char* subject, std::string_view pattern);

// split_into_array and split_into_sink for a subject given as a text.
LEXIWEFT_API int split_text_into_array(const char* subject, string*& array,
                                       std::string_view delimiter);
LEXIWEFT_API void split_text_into_sink(const char* subject, std::string_view delimiter,
                                       const piece_sink& pieces);

// The searches under split_view, one call a batch: the ends of the pieces
// of `text`, which must stay readable and unchanged while the batch is
// used, cut at each disjoint occurrence of delimiter[0, length), or after
// each byte if `length` is 0; the last end is that of the last piece, the
// end of the text. at[0] starts as the position `length` bytes before the
// text, so that the first piece starts at 0.
LEXIWEFT_API void start_cuts(scan_batch& batch, const char* text, const char* delimiter,
                             std::size_t length) noexcept;
LEXIWEFT_API void continue_cuts(scan_batch& batch, std::size_t length) noexcept;

// The searches under occurrences, one call a batch: the positions of the
// disjoint occurrences of pattern[0, length), at least one byte, in `text`.
// A position past string::max_length throws std::length_error.
LEXIWEFT_API void start_positions(scan_batch& batch, const char* text, const char* pattern,
                                  std::size_t length);
LEXIWEFT_API void continue_positions(scan_batch& batch);

}  // namespace internal

}  // namespace lexiweft

#endif  // LEXIWEFT_INTERNAL_ENTRY_POINTS_HPP
