// SPDX-License-Identifier: MIT
// Substrings, justification and case conversion.

#include <cstring>
#include <string>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "limits.hpp"
#include "measure.hpp"
#include "std_ways.hpp"

#if LEXIWEFT_BENCH_HAVE_ABSL
#include <absl/strings/ascii.h>
#include <absl/strings/string_view.h>
#endif
#if LEXIWEFT_BENCH_HAVE_BOOST
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>
#endif

namespace {

// Each substring takes half of an n-byte string.
void mid_lexiweft(benchmark::State& state) {
  const int n = static_cast<int>(bench::size_of(state));
  // The subject is built before the lambda, so the work inside the lambda is the substring call
  // alone. The constructor is handed only a char pointer, with no length.
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return s.mid(n / 4, n / 2); });
}

void mid_std(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  const std::string s = bench::prose(n);
  // Integer division rounds both values down: for n = 10 the substring starts at 2 and takes 5
  // bytes, 2 to 6.
  bench::measure(state, [&] { return s.substr(n / 4, n / 2); });
}

void left_lexiweft(benchmark::State& state) {
  const int n = static_cast<int>(bench::size_of(state));
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  // The size is held as an int here and as a std::size_t on the std::string side; both halve it
  // with the same rounding.
  bench::measure(state, [&] { return s.left(n / 2); });
}

void left_std(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  const std::string s = bench::prose(n);
  bench::measure(state, [&] { return s.substr(0, n / 2); });
}

void right_lexiweft(benchmark::State& state) {
  const int n = static_cast<int>(bench::size_of(state));
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return s.right(n / 2); });
}

void right_std(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  const std::string s = bench::prose(n);
  // Starting at n - n / 2 leaves exactly n / 2 bytes, for odd sizes too: for n = 7 it starts at 4
  // and takes 3. Starting at n / 2 would take 4 and no longer match left_std.
  bench::measure(state, [&] { return s.substr(n - n / 2); });
}

void substr_lexiweft(benchmark::State& state) {
  const int n = static_cast<int>(bench::size_of(state));
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  // The free function is called without its namespace; argument-dependent lookup finds it through
  // the type of s.
  bench::measure(state, [&] { return substr(s, n / 4, n / 2); });
}

void substr_std(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  const std::string s = bench::prose(n);
  // The same call as in mid_std, repeated so that the substr group has a std::string side of its
  // own.
  bench::measure(state, [&] { return s.substr(n / 4, n / 2); });
}

// Each substring writes n / 2 bytes.
void half_copy_limit(benchmark::State& state) {
  // One bound serves the mid, left, right and substr groups, since the std::string side of each
  // copies n / 2 bytes.
  bench::copy_limit(state, bench::size_of(state) / 2);
}

// An n-byte text between blanks, centred in a field 16 columns wider.
std::string padded_prose(std::size_t n) { return " \t " + bench::prose(n) + "\r\n"; }

void justify_lexiweft(benchmark::State& state) {
  // padded_prose adds five bytes, three before the text and two after, so the untrimmed string is
  // narrower than the field. If the prose has no blanks at its own ends, 16 columns are left after
  // trimming, 8 on each side.
  const int width = static_cast<int>(bench::size_of(state)) + 16;
  const lexiweft::string s(padded_prose(bench::size_of(state)).c_str());
  bench::measure(state, [&] { return s.justify(lexiweft::CENTER_JUSTIFY, width); });
}

void justify_std(benchmark::State& state) {
  const std::size_t width = bench::size_of(state) + 16;
  const std::string s = padded_prose(bench::size_of(state));
  // Trimming and laying out both happen inside the lambda, as they do for the peers.
  bench::measure(state, [&] { return bench::centred(s, width); });
}

#if LEXIWEFT_BENCH_HAVE_ABSL || LEXIWEFT_BENCH_HAVE_BOOST
// The peers trim with their own functions and lay out the field as the
// std::string side does.
std::string centred_trimmed(const char* text, std::size_t length, std::size_t width) {
  // The comparison comes first because the sizes are unsigned: a text longer than the field would
  // wrap round to a huge room. With room 0 the text is appended whole, not cut to the width.
  const std::size_t room = width > length ? width - length : 0;
  std::string result;
  result.reserve(length + room);
  result.append(room / 2, ' ');
  result.append(text, length);
  // Any odd column goes to the right, as in bench::centred, so that the sides produce the same
  // layout.
  result.append(room - room / 2, ' ');
  return result;
}
#endif

#if LEXIWEFT_BENCH_HAVE_ABSL
void justify_absl(benchmark::State& state) {
  const std::size_t width = bench::size_of(state) + 16;
  const std::string s = padded_prose(bench::size_of(state));
  bench::measure(state, [&] {
    // The trimmed text is a view into s, so nothing is copied until centred_trimmed writes the
    // field. The view stays valid because s outlives the lambda.
    const absl::string_view trimmed = absl::StripAsciiWhitespace(s);
    return centred_trimmed(trimmed.data(), trimmed.size(), width);
  });
}
#endif

#if LEXIWEFT_BENCH_HAVE_BOOST
void justify_boost(benchmark::State& state) {
  const std::size_t width = bench::size_of(state) + 16;
  const std::string s = padded_prose(bench::size_of(state));
  bench::measure(state, [&] {
    // trim_copy returns a new string, so this side builds two strings per call, the trimmed text
    // and the field. The local must live until centred_trimmed has read its bytes through the
    // pointer.
    const std::string trimmed = boost::algorithm::trim_copy(s);
    return centred_trimmed(trimmed.data(), trimmed.size(), width);
  });
}
#endif

// The least the field takes: its n + 16 bytes written once.
void justify_limit(benchmark::State& state) {
  bench::copy_limit(state, bench::size_of(state) + 16);
}

// The member converts in place, so every iteration after the first finds
// the letters already upper case; so does the std::string side.
void toupper_member_lexiweft(benchmark::State& state) {
  lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  // The lambda returns nothing; its effect is on s, which is captured by reference and therefore
  // cannot be const here.
  bench::measure(state, [&] { s.toupper(); });
}

void toupper_member_std(benchmark::State& state) {
  std::string s = bench::prose(bench::size_of(state));
  // to_upper_ascii has no early exit: it visits and stores every byte again even when no letter is
  // left to change.
  bench::measure(state, [&] { bench::to_upper_ascii(s); });
}

#if LEXIWEFT_BENCH_HAVE_ABSL
void toupper_member_absl(benchmark::State& state) {
  std::string s = bench::prose(bench::size_of(state));
  // The overload that takes a pointer converts the string in place; toupper_free_absl uses the one
  // that returns a new string.
  bench::measure(state, [&] { absl::AsciiStrToUpper(&s); });
}
#endif

#if LEXIWEFT_BENCH_HAVE_BOOST
void toupper_member_boost(benchmark::State& state) {
  std::string s = bench::prose(bench::size_of(state));
  // Called without a locale, to_upper uses the global std::locale for its conversion, where the
  // std::string side compares with the ASCII range directly.
  bench::measure(state, [&] { boost::algorithm::to_upper(s); });
}
#endif

// Nothing is left to change after the first call, so the least that is
// left to do is to read the bytes.
void toupper_member_limit(benchmark::State& state) {
  bench::scan_limit(state, bench::size_of(state));
}

void toupper_free_lexiweft(benchmark::State& state) {
  const lexiweft::string s(bench::prose(bench::size_of(state)).c_str());
  // Found through the type of s, like substr above. Since s is const, the converted text has to
  // come back as a result.
  bench::measure(state, [&] { return toupper(s); });
}

void toupper_free_std(benchmark::State& state) {
  const std::string s = bench::prose(bench::size_of(state));
  bench::measure(state, [&] {
    // Copying inside the lambda keeps s in its original case, so every iteration has the same
    // letters to convert, unlike in the toupper_member group. The copy is part of the work, as the
    // free function also returns a new string.
    std::string copy(s);
    bench::to_upper_ascii(copy);
    return copy;
  });
}

#if LEXIWEFT_BENCH_HAVE_ABSL
void toupper_free_absl(benchmark::State& state) {
  const std::string s = bench::prose(bench::size_of(state));
  bench::measure(state, [&] { return absl::AsciiStrToUpper(s); });
}
#endif

#if LEXIWEFT_BENCH_HAVE_BOOST
void toupper_free_boost(benchmark::State& state) {
  const std::string s = bench::prose(bench::size_of(state));
  // The _copy form leaves s unchanged and returns the converted string, matching the other sides
  // of this group.
  bench::measure(state, [&] { return boost::algorithm::to_upper_copy(s); });
}
#endif

// A wrapper with the signature that BENCHMARK expects, since bench::copy_limit also takes a byte
// count. The count is the full n here, because a converted copy is as long as its source.
void copy_limit(benchmark::State& state) { bench::copy_limit(state, bench::size_of(state)); }

}  // namespace

// Names have the form operation/side, and the sides of one operation are applied to the same sizes
// so that their results can be set side by side. A new side needs both to fit in.
BENCHMARK(mid_lexiweft)->Name("mid/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(mid_std)->Name("mid/std")->Apply(bench::at_compared_sizes);
// The same function is registered four times under different names, giving each substring group
// its own limit row.
BENCHMARK(half_copy_limit)->Name("mid/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(left_lexiweft)->Name("left/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(left_std)->Name("left/std")->Apply(bench::at_compared_sizes);
BENCHMARK(half_copy_limit)->Name("left/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(right_lexiweft)->Name("right/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(right_std)->Name("right/std")->Apply(bench::at_compared_sizes);
BENCHMARK(half_copy_limit)->Name("right/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(substr_lexiweft)->Name("substr/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(substr_std)->Name("substr/std")->Apply(bench::at_compared_sizes);
BENCHMARK(half_copy_limit)->Name("substr/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(justify_lexiweft)->Name("justify/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(justify_std)->Name("justify/std")->Apply(bench::at_compared_sizes);
BENCHMARK(justify_limit)->Name("justify/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_member_lexiweft)
    ->Name("toupper_member/lexiweft")
    ->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_member_std)->Name("toupper_member/std")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_member_limit)->Name("toupper_member/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_free_lexiweft)->Name("toupper_free/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_free_std)->Name("toupper_free/std")->Apply(bench::at_compared_sizes);
// The function is called copy_limit but is reported as the limit of the toupper_free group.
BENCHMARK(copy_limit)->Name("toupper_free/limit")->Apply(bench::at_compared_sizes);
#if LEXIWEFT_BENCH_HAVE_ABSL
// These registrations stand under the same condition as the functions they name; without the
// library neither exists.
BENCHMARK(justify_absl)->Name("justify/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_member_absl)->Name("toupper_member/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_free_absl)->Name("toupper_free/absl")->Apply(bench::at_compared_sizes);
#endif
#if LEXIWEFT_BENCH_HAVE_BOOST
BENCHMARK(justify_boost)->Name("justify/boost")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_member_boost)->Name("toupper_member/boost")->Apply(bench::at_compared_sizes);
BENCHMARK(toupper_free_boost)->Name("toupper_free/boost")->Apply(bench::at_compared_sizes);
#endif

// The in-place conversion is registered a second time over the growth sizes, under a name of its
// own that keeps these rows apart from the toupper_member ones.
BENCHMARK(toupper_member_lexiweft)
    ->Name("growth_toupper_member/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(toupper_member_std)->Name("growth_toupper_member/std")->Apply(bench::at_growth_sizes);
