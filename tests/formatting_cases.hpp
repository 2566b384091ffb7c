// SPDX-License-Identifier: MIT
// The cases on which a lexiweft::string must format exactly as a
// std::string_view of the same contents, shared by the tests of
// lexiweft/fmt.hpp and of std::format: contents, and format strings that
// either library takes or rejects for a string alike.

#ifndef LEXIWEFT_TESTS_FORMATTING_CASES_HPP
#define LEXIWEFT_TESTS_FORMATTING_CASES_HPP

namespace lexiweft_test {

inline const char* const formatted_contents[] = {
    "",
    "abc",
    "Hello World.",           // wider than most of the fields below
    "na\xC3\xAFve",           // UTF-8: width counts code points
    "\xB3 frame \xB3",        // bytes that are not UTF-8
    "tab\there, {braces}\n",  // escaped by the debug form
};

inline const char* const string_format_strings[] = {
    "{}",
    "{:8}",
    "{:<8}",
    "{:>8}",
    "{:^8}",
    "{:*^9}",
    "{:.3}",
    "{:.0}",
    "{:>8.3}",
    "{:-<12.5}",
    "{:<<8}",
    "{:s}",
    // The debug form, where the library has it; where it does not, both
    // are rejected alike.
    "{:?}",
    "{:>14?}",
    // Specifiers a string does not take must fail the same way.
    "{:d}",
    "{:+}",
    "{:08}",
    "{:#}",
    "{:L}",
    "{:x}",
};

}  // namespace lexiweft_test

#endif  // LEXIWEFT_TESTS_FORMATTING_CASES_HPP
