// SPDX-License-Identifier: MIT
// The entry points that programs built against 1.2 call, kept as
// forwarders to the ones that took their place; the iterators' are in
// forwarders_1_2_iterators.cpp.
//
// Lexiweft 1.2's inline code called its library through overloads of
// public names that took a tag of type internal::bytes_tag. A program built
// against 1.2 holds those calls, so each stays exported, within major
// version 1, and calls its successor in lexiweft::internal. No header
// declares them, nor the tag: no new code should reach them. They are
// declared here, before their definitions, as every exported function is
// declared before it is defined.

#include <string_view>

#include "lexiweft/string.hpp"

namespace lexiweft {

namespace internal {

// 1.2's tag, which only these overloads still take.
struct bytes_tag {};

}  // namespace internal

LEXIWEFT_API int index(internal::bytes_tag tag, const string& subject, const char* pattern);
LEXIWEFT_API int split(internal::bytes_tag tag, const string& subject, string*& array,
                       std::string_view delimiter);
LEXIWEFT_API void split(internal::bytes_tag tag, const string& subject, std::string_view delimiter,
                        const internal::piece_sink& pieces);
LEXIWEFT_API int gsub(internal::bytes_tag tag, std::string_view pattern,
                      std::string_view replacement, string& subject, int limit);

int index(internal::bytes_tag /*tag*/, const string& subject, const char* pattern) {
  return internal::index_of_text(subject, pattern);
}

int split(internal::bytes_tag /*tag*/, const string& subject, string*& array,
          std::string_view delimiter) {
  return internal::split_into_array(subject, array, delimiter);
}

void split(internal::bytes_tag /*tag*/, const string& subject, std::string_view delimiter,
           const internal::piece_sink& pieces) {
  internal::split_into_sink(subject, delimiter, pieces);
}

int gsub(internal::bytes_tag /*tag*/, std::string_view pattern, std::string_view replacement,
         string& subject, int limit) {
  return internal::gsub_views(pattern, replacement, subject, limit);
}

}  // namespace lexiweft
