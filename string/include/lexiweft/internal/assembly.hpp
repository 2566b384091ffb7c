// SPDX-License-Identifier: MIT
// lexiweft/internal/assembly.hpp: not API, do not include.
//
// How the owning split, concat and join put their results together. These
// need string and string_builder whole, so lexiweft/string.hpp includes
// this after its declarations; lexiweft/internal/arguments.hpp declares
// what the declarations call. Nothing here is API.

#ifndef LEXIWEFT_INTERNAL_ASSEMBLY_HPP
#define LEXIWEFT_INTERNAL_ASSEMBLY_HPP

#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "lexiweft/internal/arguments.hpp"
#include "lexiweft/internal/entry_points.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft::internal {

// The owning split, with the vector made, grown and owned in the caller's
// module, and the pieces made by the library.
inline std::vector<string> split_into_vector(const char* subject, std::string_view delimiter) {
  std::vector<string> pieces;
  const piece_sink sink{&pieces,
                        [](void* container, std::size_t count) {
                          static_cast<std::vector<string>*>(container)->reserve(count);
                        },
                        // The room is reserved before the first piece comes.
                        [](void* container, string&& piece) noexcept {
                          static_cast<std::vector<string>*>(container)->push_back(std::move(piece));
                        }};
  split_text_into_sink(subject, delimiter, sink);
  return pieces;
}

// Hands `use` the subject as a text that lasts for the call: a string's or
// a text's own, a std::string's c_str(), or, for a view that need not end
// in a NUL, such as a std::string_view, a string made of its bytes up to
// its first NUL. The library searches texts up to their NUL, so that copy
// is the one way to give it a view's bytes without reading past them.
template <class Subject, class Use>
decltype(auto) with_subject_text(const Subject& subject, Use use) {
  if constexpr (std::is_same_v<std::decay_t<Subject>, string> || is_text_part_v<Subject>) {
    return use(bytes_of(subject).text());
  } else if constexpr (has_c_str<Subject>::value) {
    return use(subject.c_str());
  } else {
    const std::string_view bytes = subject;
    const string copy(bytes);
    return use(copy());
  }
}

// Appends a part's bytes through the builder's overload for their form,
// which reads them in a single pass.
inline void append_part(string_builder& builder, const part_bytes& part) {
  switch (part.given_as()) {
    case part_bytes::form::text:
      builder.append(part.text());
      break;
    case part_bytes::form::character:
      builder.append(part.character());
      break;
    case part_bytes::form::view:
      builder.append(part.given_view());
      break;
  }
}

// Each part is measured once, here, where its kind is known; the library
// adds the lengths, allocates once and copies with no call per short part.
template <class... Parts>
string concat_parts(const Parts&... parts) {
  // One more, so that the array is not empty when there are no parts.
  const std::string_view measured[] = {lasting_bytes_of(parts)..., std::string_view()};
  return concat_views(measured, sizeof...(Parts));
}

// The elements of [first, last) with `separator` between them: measured in
// one pass, written in a second into room reserved exactly.
template <class Iterator, class Separator>
string join_elements(Iterator first, Iterator last, const Separator& separator) {
  if constexpr (is_string_pointer_v<Iterator>) {
    return lexiweft::join(static_cast<const string*>(first), static_cast<const string*>(last),
                          bytes_of(separator).view());
  } else if constexpr (is_string_array_iterator<Iterator>()) {
    if (first == last) {
      return {};
    }
    const string* const begin = &*first;
    return join_elements(begin, begin + (last - first), separator);
  } else if constexpr (!is_text_like_v<decltype(*first)>) {
    // Views, each given by its size() and measured once, in the library.
    struct walk {
      Iterator first;
      Iterator last;
      Iterator at;
    } elements{first, last, first};
    const view_source source{&elements,
                             [](void* state, std::string_view* out, std::size_t capacity) {
                               walk& w = *static_cast<walk*>(state);
                               std::size_t count = 0;
                               for (; count < capacity && w.at != w.last; ++w.at) {
                                 out[count++] = *w.at;
                               }
                               return count;
                             },
                             [](void* state) {
                               walk& w = *static_cast<walk*>(state);
                               w.at = w.first;
                             }};
    return join_views(source, bytes_of(separator).view());
  } else {
    // The separator is read where each use is, not kept across the loop,
    // so that the compiler knows its form there instead of testing it for
    // every element.
    const std::size_t between_length = bytes_of(separator).view().size();
    std::size_t total = 0;
    for (Iterator element = first; element != last; ++element) {
      if (element != first) {
        total = saturating_sum(total, between_length);
      }
      total = saturating_sum(total, bytes_of(*element).view().size());
    }
    string_builder builder;
    builder.reserve(total);
    for (Iterator element = first; element != last; ++element) {
      if (element != first) {
        append_part(builder, bytes_of(separator));
      }
      append_part(builder, bytes_of(*element));
    }
    return std::move(builder).str();
  }
}

template <class Range, class Separator>
string join_range(const Range& range, const Separator& separator) {
  if constexpr (is_string_array<Range>::value) {
    const string* const first = std::data(range);
    return join_elements(first, first + std::size(range), separator);
  } else {
    return join_elements(range_access::begin_of(range), range_access::end_of(range), separator);
  }
}

}  // namespace lexiweft::internal

#endif  // LEXIWEFT_INTERNAL_ASSEMBLY_HPP
