// SPDX-License-Identifier: MIT
// lexiweft/fmt.hpp
//
// Formatting of `lexiweft::string` with the {fmt} library, for programs that
// already use {fmt}. Lexiweft itself does not need {fmt}: only a program
// that includes this header does, and it links {fmt} as it always would.
//
// A string formats exactly as a `std::string_view` of its contents: the
// same width, fill, alignment and precision (which cuts the contents), the
// same debug form `{:?}` where {fmt} has one, and the same `fmt::format_error`
// for a specifier that a string does not take, such as `{:d}`.
//
// Example:
//   #include <lexiweft/fmt.hpp>
//
//   fmt::format("[{:>8}]", lexiweft::string("abc"))   // "[     abc]"
//   fmt::format("[{:*^7.2}]", lexiweft::string("abc"))  // "[**ab***]"

#ifndef LEXIWEFT_FMT_HPP
#define LEXIWEFT_FMT_HPP

#if defined(__has_include)
#if !__has_include(<fmt/format.h>)
#error "lexiweft/fmt.hpp needs the {fmt} library (Debian/Ubuntu: apt-get install libfmt-dev)"
#endif
#endif

#include <fmt/format.h>

#include "lexiweft/string.hpp"

template <>
struct fmt::formatter<lexiweft::string> : fmt::formatter<fmt::string_view> {
  // Parsing is the string view's own, so every specifier means the same.
  template <typename FormatContext>
  auto format(const lexiweft::string& s, FormatContext& ctx) const -> decltype(ctx.out()) {
    const std::string_view contents = s.view();
    return fmt::formatter<fmt::string_view>::format(
        fmt::string_view(contents.data(), contents.size()), ctx);
  }
};

#endif  // LEXIWEFT_FMT_HPP
