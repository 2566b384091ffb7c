// SPDX-License-Identifier: MIT
// The std::string code that each library operation is compared with, where
// it takes more than a line: the idiomatic way to do the same work, written
// as well as std::string allows.

#ifndef LEXIWEFT_BENCH_STD_WAYS_HPP
#define LEXIWEFT_BENCH_STD_WAYS_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// `copies` copies of text[0, length): reserve once, append each copy.
std::string repeated(const char* text, std::size_t length, int copies);

// `s` repeated `copies` times in place, as `*=` does.
void repeat_in_place(std::string& s, int copies);

// Upper-cases the ASCII letters of `s` in place.
void to_upper_ascii(std::string& s);

// `s` without its leading and trailing blanks, centred in `width` columns.
std::string centred(const std::string& s, std::size_t width);

// The pieces of `s` between occurrences of `delimiter`, found with find.
std::vector<std::string> split(const std::string& s, std::string_view delimiter);

// Replaces every occurrence of `pattern` in `s`, building the result in one
// pass; returns the number of replacements.
int replace_all(std::string& s, std::string_view pattern, std::string_view replacement);

// `pieces` with `separator` between them, measured first so that the
// result is allocated once: the loop a std::string user writes for join.
std::string joined(const std::vector<std::string>& pieces, std::string_view separator);

}  // namespace bench

#endif  // LEXIWEFT_BENCH_STD_WAYS_HPP
