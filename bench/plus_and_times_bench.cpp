// SPDX-License-Identifier: MIT
// The operators: appending with +=, adding two operands with + and
// repeating with *.
//
// The appends start each iteration from a fresh copy of an n-byte string
// on every side; a std::string copy has no spare capacity either, so every
// side reallocates and copies, which is the work being compared.

#include <cstring>
#include <string>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "limits.hpp"
#include "measure.hpp"
#include "std_ways.hpp"

#if LEXIWEFT_BENCH_HAVE_ABSL
#include <absl/strings/str_cat.h>
#endif

namespace {

// Times appending, adding and repeating on lexiweft::string, std::string and, where it is
// installed, abseil, next to a floor made of raw memory calls. Inputs are built before
// bench::measure is called, so that only what its lambdas do is timed. Operations that change
// their left side pass two lambdas, the first of which rebuilds that operand before every call;
// those that only read pass one. The registrations at the end tie the functions to operation and
// side names and to a set of sizes, and one function may serve several names.
void append_char_lexiweft(benchmark::State& state) {
  const lexiweft::string base(bench::prose(bench::size_of(state)).c_str());
  bench::measure(
      state, [&] { return lexiweft::string(base); }, [](lexiweft::string& s) { s += '.'; });
}

void append_char_std(benchmark::State& state) {
  const std::string base = bench::prose(bench::size_of(state));
  bench::measure(
      state, [&] { return std::string(base); }, [](std::string& s) { s += '.'; });
}

void append_text_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  // The tail goes in as a bare pointer, so its length is not handed over with it. It points into
  // text, which must outlive the measure call, and not into s, so the append never reads from the
  // buffer it is growing.
  const char* tail = text.c_str();
  const lexiweft::string base(tail);
  bench::measure(
      state, [&] { return lexiweft::string(base); }, [&](lexiweft::string& s) { s += tail; });
}

void append_text_std(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const char* tail = text.c_str();
  const std::string base = text;
  // The braces hold a statement and no return, so the lambda yields void. run_once then has no
  // result to keep and relies on DoNotOptimize(operand) to stop the append from being dropped.
  bench::measure(
      state, [&] { return std::string(base); }, [&](std::string& s) { s += tail; });
}

#if LEXIWEFT_BENCH_HAVE_ABSL
void append_text_absl(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const char* tail = text.c_str();
  const std::string base = text;
  // StrAppend takes views, so the C string is measured in the conversion at every call, inside the
  // timed region, as the std side measures it in +=.
  bench::measure(
      state, [&] { return std::string(base); }, [&](std::string& s) { absl::StrAppend(&s, tail); });
}
#endif

// The least an append can do: the same fresh copy as the other sides, then
// the bytes of the result written once into a buffer that is already there.
void append_limit(benchmark::State& state, std::size_t tail_length) {
  // References are enough here, because these texts live as long as the program. Both may name the
  // same text when the tail is as long as the base, which is harmless as they are only read.
  const std::string& base = bench::prose(bench::size_of(state));
  const std::string& tail = bench::prose(tail_length);
  bench::copy_destination result(base.data(), base.size() + tail.size());
  bench::measure(
      state, [&] { return std::string(base); },
      [&](std::string& s) {
        // s has the size of base, so the two copies fill result exactly: for n = 4096 and a
        // one-byte tail, 4096 bytes at offset 0 and one byte at offset 4096. No terminator is
        // written.
        std::memcpy(result.data(), s.data(), s.size());
        std::memcpy(result.data() + s.size(), tail.data(), tail.size());
        benchmark::ClobberMemory();
      });
}

// One byte stands for the single character the other sides append, so n = 64 writes 65 bytes.
void append_char_limit(benchmark::State& state) { append_limit(state, 1); }

// The tail is as long as the base, so n = 64 writes 128 bytes. How the tail is passed makes no
// difference to this floor, so it serves both append_text and append_string.
void append_text_limit(benchmark::State& state) { append_limit(state, bench::size_of(state)); }

void append_string_lexiweft(benchmark::State& state) {
  const lexiweft::string base(bench::prose(bench::size_of(state)).c_str());
  // A separate object, so that s += other is not an append of a string to itself.
  const lexiweft::string other(base);
  bench::measure(
      state, [&] { return lexiweft::string(base); }, [&](lexiweft::string& s) { s += other; });
}

void append_string_std(benchmark::State& state) {
  const std::string base = bench::prose(bench::size_of(state));
  const std::string other = base;
  bench::measure(
      state, [&] { return std::string(base); }, [&](std::string& s) { s += other; });
}

#if LEXIWEFT_BENCH_HAVE_ABSL
void append_string_absl(benchmark::State& state) {
  const std::string base = bench::prose(bench::size_of(state));
  const std::string other = base;
  bench::measure(
      state, [&] { return std::string(base); },
      [&](std::string& s) { absl::StrAppend(&s, other); });
}
#endif

// + takes two n-byte operands.
void plus_string_text_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const lexiweft::string lhs(text.c_str());
  const char* rhs = text.c_str();
  bench::measure(state, [&] { return lhs + rhs; });
}

void plus_string_text_std(benchmark::State& state) {
  const std::string lhs = bench::prose(bench::size_of(state));
  // rhs points into lhs itself. That works because + only reads its operands and builds a new
  // string; the same would not hold for an operation that changes lhs.
  const char* rhs = lhs.c_str();
  bench::measure(state, [&] { return lhs + rhs; });
}

void plus_text_string_lexiweft(benchmark::State& state) {
  const std::string text = bench::prose(bench::size_of(state));
  const char* lhs = text.c_str();
  const lexiweft::string rhs(text.c_str());
  bench::measure(state, [&] { return lhs + rhs; });
}

void plus_text_string_std(benchmark::State& state) {
  const std::string rhs = bench::prose(bench::size_of(state));
  const char* lhs = rhs.c_str();
  bench::measure(state, [&] { return lhs + rhs; });
}

void plus_string_string_lexiweft(benchmark::State& state) {
  const lexiweft::string lhs(bench::prose(bench::size_of(state)).c_str());
  const lexiweft::string rhs(lhs);
  bench::measure(state, [&] { return lhs + rhs; });
}

void plus_string_string_std(benchmark::State& state) {
  const std::string lhs = bench::prose(bench::size_of(state));
  const std::string rhs = lhs;
  // Both operands are const lvalues, so + cannot take over the buffer of either and has to build
  // its result in a new one.
  bench::measure(state, [&] { return lhs + rhs; });
}

#if LEXIWEFT_BENCH_HAVE_ABSL
void plus_string_text_absl(benchmark::State& state) {
  const std::string lhs = bench::prose(bench::size_of(state));
  const char* rhs = lhs.c_str();
  // StrCat sees both operands as views and knows the total length before it writes, so the result
  // is allocated at its full size at once.
  bench::measure(state, [&] { return absl::StrCat(lhs, rhs); });
}

void plus_text_string_absl(benchmark::State& state) {
  const std::string rhs = bench::prose(bench::size_of(state));
  const char* lhs = rhs.c_str();
  bench::measure(state, [&] { return absl::StrCat(lhs, rhs); });
}

void plus_string_string_absl(benchmark::State& state) {
  const std::string lhs = bench::prose(bench::size_of(state));
  const std::string rhs = lhs;
  bench::measure(state, [&] { return absl::StrCat(lhs, rhs); });
}
#endif

// The sum of two n-byte operands has 2n bytes, so n = 4096 copies 8192. They go as one block from
// one source, without the second call that two operands would need.
void plus_limit(benchmark::State& state) { bench::copy_limit(state, 2 * bench::size_of(state)); }

void times_lexiweft(benchmark::State& state) {
  // The count is worked out before timing. The sizes used here are multiples of 16, so the
  // division is exact and the result has n bytes: 64 gives 4 copies, 4096 gives 256.
  const int copies = bench::unit_copies(bench::size_of(state));
  const lexiweft::string source(bench::unit);
  bench::measure(state, [&] { return source * copies; });
}

void times_std(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const std::string source(bench::unit);
  bench::measure(state, [&] { return bench::repeated(source.data(), source.size(), copies); });
}

void times_assign_lexiweft(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const lexiweft::string source(bench::unit);
  // The fresh 16-byte operand matters most here. If s were kept between iterations, it would grow
  // by the factor copies each time: at n = 64, from 16 to 64, then 256, then 1024 bytes.
  bench::measure(
      state, [&] { return lexiweft::string(source); }, [&](lexiweft::string& s) { s *= copies; });
}

void times_assign_std(benchmark::State& state) {
  const int copies = bench::unit_copies(bench::size_of(state));
  const std::string source(bench::unit);
  bench::measure(
      state, [&] { return std::string(source); },
      [&](std::string& s) { bench::repeat_in_place(s, copies); });
}

// Repetition can copy from what it has just written, so its bound is not a
// copy from elsewhere but writing the n bytes at all; the in-place one starts
// from a fresh copy of the 16-byte unit, as the other sides do.
void fill_limit(benchmark::State& state) { bench::fill_limit(state, bench::size_of(state)); }

void times_assign_limit(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  // Nothing is copied into this buffer, so there is no source to place it against. It is allocated
  // once, outside the timing, and overwritten in every iteration.
  bench::copy_destination result(nullptr, n);
  // The operand is never read. It is prepared so that building the short string costs this side
  // the same as the std side, leaving the difference to the repetition.
  bench::measure(
      state, [] { return std::string(bench::unit); },
      [&](std::string& /*unit*/) {
        // The value written does not matter, only that n bytes are stored. The clobber after it
        // makes the compiler treat them as read, or it could drop the fill.
        std::memset(result.data(), '-', n);
        benchmark::ClobberMemory();
      });
}

}  // namespace

BENCHMARK(append_char_lexiweft)->Name("append_char/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(append_char_std)->Name("append_char/std")->Apply(bench::at_compared_sizes);
BENCHMARK(append_char_limit)->Name("append_char/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(append_text_lexiweft)->Name("append_text/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(append_text_std)->Name("append_text/std")->Apply(bench::at_compared_sizes);
BENCHMARK(append_text_limit)->Name("append_text/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(append_string_lexiweft)->Name("append_string/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(append_string_std)->Name("append_string/std")->Apply(bench::at_compared_sizes);
BENCHMARK(append_text_limit)->Name("append_string/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(plus_string_text_lexiweft)
    ->Name("plus_string_text/lexiweft")
    ->Apply(bench::at_compared_sizes);
BENCHMARK(plus_string_text_std)->Name("plus_string_text/std")->Apply(bench::at_compared_sizes);
// The three forms of + all produce 2n bytes, so this one floor is registered under each of their
// names.
BENCHMARK(plus_limit)->Name("plus_string_text/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(plus_text_string_lexiweft)
    ->Name("plus_text_string/lexiweft")
    ->Apply(bench::at_compared_sizes);
BENCHMARK(plus_text_string_std)->Name("plus_text_string/std")->Apply(bench::at_compared_sizes);
BENCHMARK(plus_limit)->Name("plus_text_string/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(plus_string_string_lexiweft)
    ->Name("plus_string_string/lexiweft")
    ->Apply(bench::at_compared_sizes);
BENCHMARK(plus_string_string_std)->Name("plus_string_string/std")->Apply(bench::at_compared_sizes);
BENCHMARK(plus_limit)->Name("plus_string_string/limit")->Apply(bench::at_compared_sizes);
#if LEXIWEFT_BENCH_HAVE_ABSL
BENCHMARK(append_text_absl)->Name("append_text/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(append_string_absl)->Name("append_string/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(plus_string_text_absl)->Name("plus_string_text/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(plus_text_string_absl)->Name("plus_text_string/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(plus_string_string_absl)
    ->Name("plus_string_string/absl")
    ->Apply(bench::at_compared_sizes);
#endif
BENCHMARK(times_lexiweft)->Name("times/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(times_std)->Name("times/std")->Apply(bench::at_compared_sizes);
// This names the one-argument function above, which takes n from the state and forwards to the
// two-argument bench::fill_limit.
BENCHMARK(fill_limit)->Name("times/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(times_assign_lexiweft)->Name("times_assign/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(times_assign_std)->Name("times_assign/std")->Apply(bench::at_compared_sizes);
BENCHMARK(times_assign_limit)->Name("times_assign/limit")->Apply(bench::at_compared_sizes);

// The unit stays at 16 bytes and only the count grows, from 1024 copies at 16 KiB to 8192 at 128
// KiB. Work linear in the output should take about 8 times as long; a much larger factor would
// point to bytes being copied again and again.
BENCHMARK(times_lexiweft)->Name("growth_times/lexiweft")->Apply(bench::at_growth_sizes);
BENCHMARK(times_std)->Name("growth_times/std")->Apply(bench::at_growth_sizes);
BENCHMARK(times_assign_lexiweft)
    ->Name("growth_times_assign/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(times_assign_std)->Name("growth_times_assign/std")->Apply(bench::at_growth_sizes);
