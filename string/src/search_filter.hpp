// SPDX-License-Identifier: MIT
// Internal: the fast part of the searcher, which tests a block of start
// positions at a time.
//
// At each start p it compares three bytes of the text with three of the
// pattern, the pattern's rarest in text by a table of byte frequencies,
// for a whole block of starts at once, and compares the rest of the
// pattern only where all agree. On text that does not resemble the
// pattern almost every block has no candidate at all. The time spent on
// candidates that fail is metered: a pattern and text built to make most
// starts candidates use up the credit, and the caller goes on with a
// search whose worst case is linear.
//
// The block tests are the only code that differs per platform. Each
// platform's file defines a `probe` type and instantiates `filter_with`
// with it. A probe compares two bytes; the filter uses two probes, the
// second with the third byte for both of its own:
//
//   struct probe {
//     static constexpr std::size_t width;   // starts tested per block
//     static constexpr unsigned stride;     // bits per start in a mask
//     using mask = <unsigned integer of at least width * stride bits>;
//     probe(char first, char second);
//     // For the block of starts [p, p + width), given at_first = text + p
//     // + the pattern's first offset and at_second = text + p + its second
//     // offset: bit stride * k + stride - 1 of the result is set when
//     // at_first[k] == first and at_second[k] == second; every other bit
//     // is 0. Reads at_first[0, width) and at_second[0, width).
//     mask candidates(const char* at_first, const char* at_second) const;
//   };
//
// A probe may also have a block test of the first `count` starts alone,
// for a text shorter than one block, which reads at_first[0, count) and
// at_second[0, count) and nothing else (with masked loads, say):
//
//     mask candidates_in(const char* at_first, const char* at_second,
//                        std::size_t count) const;  // count < width
//
// Without it such a text is tested as a copy padded to two blocks, so that
// no probe reads past the text's NUL.

#ifndef LEXIWEFT_SRC_SEARCH_FILTER_HPP
#define LEXIWEFT_SRC_SEARCH_FILTER_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

// SSE2 is part of every x86-64 processor; AVX2, twice as wide, and
// AVX-512BW, four times, are used where the processor has them and the
// operating system saves their registers, which is asked at run time. The
// build leaves both out where the compiler cannot be trusted to keep 32-
// and 64-byte values aligned on the stack (GCC for Windows).
// LEXIWEFT_SEARCH_PORTABLE builds the portable blocks alone,
// LEXIWEFT_SEARCH_NO_AVX2 SSE2 alone and LEXIWEFT_SEARCH_NO_AVX512 AVX2 and
// SSE2, so that each can be tested on x86-64 (and the portable blocks
// beside NEON on aarch64 and beside SIMD128 on WebAssembly).
#if (defined(__SSE2__) || defined(_M_X64)) && !defined(LEXIWEFT_SEARCH_PORTABLE)
#define LEXIWEFT_SEARCH_SSE2 1
#else
#define LEXIWEFT_SEARCH_SSE2 0
#endif
#if LEXIWEFT_SEARCH_SSE2 && defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32) && \
    !defined(LEXIWEFT_SEARCH_NO_AVX2)
#define LEXIWEFT_SEARCH_AVX2 1
#else
#define LEXIWEFT_SEARCH_AVX2 0
#endif
#if LEXIWEFT_SEARCH_AVX2 && !defined(LEXIWEFT_SEARCH_NO_AVX512)
#define LEXIWEFT_SEARCH_AVX512 1
#else
#define LEXIWEFT_SEARCH_AVX512 0
#endif
// NEON is part of every aarch64 processor, so it needs no question at run
// time. Its mask is read as one 64-bit word, whose byte order would put
// the starts out of order on a big-endian aarch64: that takes the portable
// blocks.
#if defined(__aarch64__) && defined(__ARM_NEON) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && !defined(LEXIWEFT_SEARCH_PORTABLE)
#define LEXIWEFT_SEARCH_NEON 1
#else
#define LEXIWEFT_SEARCH_NEON 0
#endif
// WebAssembly has no question to ask at run time either: a module built
// with -msimd128 runs only where the engine has SIMD128.
#if defined(__wasm_simd128__) && !defined(LEXIWEFT_SEARCH_PORTABLE)
#define LEXIWEFT_SEARCH_WASM_SIMD128 1
#else
#define LEXIWEFT_SEARCH_WASM_SIMD128 0
#endif

namespace lexiweft::internal {

// How often each byte occurs in text, in parts per ten thousand, roughly:
// English prose's letters and spaces, capitals as the start of a sentence
// or a name, a few digits and punctuation, and the rest rare. The filter
// compares the pattern's two rarest bytes, so that fewer starts agree in
// both by chance.
struct byte_frequencies {
  std::uint16_t of[256];
};

constexpr byte_frequencies make_byte_frequencies() noexcept {
  constexpr std::uint16_t letters[26] = {817, 149, 278, 425, 1270, 223, 202, 609, 697,
                                         15,  77,  403, 241, 675,  751, 193, 10,  599,
                                         633, 906, 276, 98,  236,  15,  197, 7};
  byte_frequencies table{};
  for (unsigned c = 0; c < 256; ++c) {
    std::uint16_t frequency = c >= 0x80 ? 3 : c < 0x20 ? 1 : 8;
    if (c >= 'a' && c <= 'z') {
      frequency = letters[c - 'a'];
    } else if (c >= 'A' && c <= 'Z') {
      frequency = static_cast<std::uint16_t>(letters[c - 'A'] / 16 + 4);
    } else if (c >= '0' && c <= '9') {
      frequency = 40;
    } else if (c == ' ') {
      frequency = 1800;
    } else if (c == '\n' || c == ',' || c == '.') {
      frequency = 120;
    } else if (c == '\t' || c == '-' || c == '\'' || c == '"') {
      frequency = 30;
    }
    table.of[c] = frequency;
  }
  return table;
}

inline constexpr byte_frequencies text_frequencies = make_byte_frequencies();

// What a scan looks for, fixed from its start to its end.
struct filter_pattern {
  // `pattern_bytes[0, pattern_length)`, with `pattern_length` at least 1;
  // after an occurrence at p, the next start tested is p + step.
  filter_pattern(const char* pattern_bytes, std::size_t pattern_length, std::size_t step) noexcept
      : bytes(pattern_bytes), length(pattern_length), advance(step) {
    choose_offsets();
  }

  // The same, comparing the first, the last and the middle byte: for a
  // text of one block of starts, where a candidate too many costs less
  // than choosing the rarest bytes does.
  struct by_position {};
  filter_pattern(const char* pattern_bytes, std::size_t pattern_length, std::size_t step,
                 by_position /*tag*/) noexcept
      : bytes(pattern_bytes),
        length(pattern_length),
        second(pattern_length - 1),
        third(pattern_length / 2),
        advance(step) {}

  const char* bytes;
  std::size_t length;
  // The offsets of the bytes compared at every start: the two rarest,
  // first <= second (both 0 if length is 1), and a third, the rarest of
  // the rest (second again if there is none).
  std::size_t first = 0;
  std::size_t second = 0;
  std::size_t third = 0;
  std::size_t advance;

 private:
  static unsigned frequency(char c) noexcept {
    return text_frequencies.of[static_cast<unsigned char>(c)];
  }

  // The three rarest bytes, in one pass; of equally rare ones the later,
  // which a partial match of a common prefix reaches less often. Each is
  // ranked by a key of its frequency above its offset from the end.
  void choose_offsets() noexcept {
    if (length <= 2) {
      second = length - 1;
      third = second;
      return;
    }
    constexpr std::uint64_t none = ~std::uint64_t{0};
    std::uint64_t best[3] = {none, none, none};
    for (std::size_t k = 0; k < length; ++k) {
      const std::uint64_t key =
          std::uint64_t{frequency(bytes[k])} << 48U | (std::uint64_t{length} - k);
      if (key < best[2]) {
        if (key < best[1]) {
          best[2] = best[1];
          if (key < best[0]) {
            best[1] = best[0];
            best[0] = key;
          } else {
            best[1] = key;
          }
        } else {
          best[2] = key;
        }
      }
    }
    constexpr std::uint64_t offset_bits = (std::uint64_t{1} << 48U) - 1;
    const auto offset = [this](std::uint64_t key) {
      return length - static_cast<std::size_t>(key & offset_bits);
    };
    const std::size_t a = offset(best[0]);
    const std::size_t b = offset(best[1]);
    first = a < b ? a : b;
    second = a < b ? b : a;
    third = offset(best[2]);
  }
};

// Where a scan stands, carried from one run of the filter to the next.
struct filter_cursor {
  // The first start not yet tested, which may lie past the end of the text
  // after an occurrence.
  std::size_t position = 0;
  // Bytes that the full comparisons of candidates may still cost.
  std::size_t credit = 0;
};

// The part of the text that one run of the filter may test.
struct filter_text {
  const char* bytes;
  // Starts below `stop` may be tested, so bytes[0, stop + length - 1) is
  // readable.
  std::size_t stop;
  // No start at or past `stop` exists: the starts of a last, partial block
  // are tested too. Otherwise the filter leaves them for a later run.
  bool complete;
};

// Where one run of the filter puts the occurrences it finds.
struct filter_output {
  // `into` may be null, to count the occurrences only.
  filter_output(std::size_t* into, std::size_t wanted) noexcept
      : positions(into), capacity(wanted) {}

  std::size_t* positions;
  std::size_t capacity;  // how many are wanted
  std::size_t count = 0;
};

enum class filter_end {
  tested_all,     // every start the run allowed is tested
  found_enough,   // `capacity` occurrences found
  out_of_credit,  // stopped at the cursor's position, which is not yet tested
};

// Bytes of credit that each start tested earns: full comparisons may cost
// this much per start, on average, before the filter gives up.
inline constexpr std::size_t credit_per_start = 4;

// The platforms' filters, each defined in its own file. Each goes on from
// `cursor` over `text`, and adds what it finds to `output`.
filter_end filter_avx2(const filter_pattern& pattern, const filter_text& text,
                       filter_cursor& cursor, filter_output& output) noexcept;
filter_end filter_sse2(const filter_pattern& pattern, const filter_text& text,
                       filter_cursor& cursor, filter_output& output) noexcept;
filter_end filter_neon(const filter_pattern& pattern, const filter_text& text,
                       filter_cursor& cursor, filter_output& output) noexcept;
filter_end filter_wasm_simd128(const filter_pattern& pattern, const filter_text& text,
                               filter_cursor& cursor, filter_output& output) noexcept;
filter_end filter_portable(const filter_pattern& pattern, const filter_text& text,
                           filter_cursor& cursor, filter_output& output) noexcept;

// The filter for this build, and the most starts it tests per block.
#if LEXIWEFT_SEARCH_AVX2
// Whether this processor runs AVX2 code, and AVX-512BW code, with the
// operating system saving the registers they use. Until the library's
// static initialisation has set them, they are false, and SSE2 serves.
extern const bool avx2_usable;
#if LEXIWEFT_SEARCH_AVX512
extern const bool avx512_usable;
filter_end filter_avx512(const filter_pattern& pattern, const filter_text& text,
                         filter_cursor& cursor, filter_output& output) noexcept;
// The first start below `starts`, at most 64 of them, where
// pattern[0, length) occurs in `text`, whose first starts + length - 1
// bytes are readable; `starts` if there is none. For a text of one block
// with a pattern no longer than one: each start's first, middle and last
// byte tested at once by masked loads, and the candidates compared in full.
std::size_t find_in_one_block(const char* text, std::size_t starts, const char* pattern,
                              std::size_t length) noexcept;
inline filter_end run_filter(const filter_pattern& pattern, const filter_text& text,
                             filter_cursor& cursor, filter_output& output) noexcept {
  if (avx512_usable) {
    return filter_avx512(pattern, text, cursor, output);
  }
  return avx2_usable ? filter_avx2(pattern, text, cursor, output)
                     : filter_sse2(pattern, text, cursor, output);
}
inline constexpr std::size_t filter_width = 64;
#else
inline filter_end run_filter(const filter_pattern& pattern, const filter_text& text,
                             filter_cursor& cursor, filter_output& output) noexcept {
  return avx2_usable ? filter_avx2(pattern, text, cursor, output)
                     : filter_sse2(pattern, text, cursor, output);
}
inline constexpr std::size_t filter_width = 32;
#endif
#elif LEXIWEFT_SEARCH_SSE2
inline filter_end run_filter(const filter_pattern& pattern, const filter_text& text,
                             filter_cursor& cursor, filter_output& output) noexcept {
  return filter_sse2(pattern, text, cursor, output);
}
inline constexpr std::size_t filter_width = 16;
#elif LEXIWEFT_SEARCH_NEON
inline filter_end run_filter(const filter_pattern& pattern, const filter_text& text,
                             filter_cursor& cursor, filter_output& output) noexcept {
  return filter_neon(pattern, text, cursor, output);
}
inline constexpr std::size_t filter_width = 16;
#elif LEXIWEFT_SEARCH_WASM_SIMD128
inline filter_end run_filter(const filter_pattern& pattern, const filter_text& text,
                             filter_cursor& cursor, filter_output& output) noexcept {
  return filter_wasm_simd128(pattern, text, cursor, output);
}
inline constexpr std::size_t filter_width = 16;
#else
inline filter_end run_filter(const filter_pattern& pattern, const filter_text& text,
                             filter_cursor& cursor, filter_output& output) noexcept {
  return filter_portable(pattern, text, cursor, output);
}
inline constexpr std::size_t filter_width = 8;
#endif

// The index of the lowest set bit of x, which is not 0.
inline unsigned lowest_set_bit(std::uint64_t x) noexcept {
#if defined(__GNUC__)
  return static_cast<unsigned>(__builtin_ctzll(x));
#else
  unsigned n = 0;
  for (; (x & 1U) == 0; x >>= 1U) {
    ++n;
  }
  return n;
#endif
}

// The number of set bits of x, by adding neighbouring fields of bits: the
// x86-64 baseline has no instruction for it, and the compiler's fallback is
// a call.
inline unsigned set_bits(std::uint64_t x) noexcept {
  x -= (x >> 1U) & 0x5555555555555555U;
  x = (x & 0x3333333333333333U) + ((x >> 2U) & 0x3333333333333333U);
  x = (x + (x >> 4U)) & 0x0F0F0F0F0F0F0F0FU;
  return static_cast<unsigned>((x * 0x0101010101010101U) >> 56U);
}

// Whether a[0, n) and b[0, n) hold the same bytes. Candidates are mostly
// short patterns, which a few word compares settle faster than a call.
inline bool same_bytes(const char* a, const char* b, std::size_t n) noexcept {
  if (n >= 8 && n <= 16) {
    std::uint64_t a_head = 0;
    std::uint64_t b_head = 0;
    std::uint64_t a_tail = 0;
    std::uint64_t b_tail = 0;
    std::memcpy(&a_head, a, 8);
    std::memcpy(&b_head, b, 8);
    std::memcpy(&a_tail, a + n - 8, 8);
    std::memcpy(&b_tail, b + n - 8, 8);
    return ((a_head ^ b_head) | (a_tail ^ b_tail)) == 0;
  }
  if (n >= 4 && n < 8) {
    std::uint32_t a_head = 0;
    std::uint32_t b_head = 0;
    std::uint32_t a_tail = 0;
    std::uint32_t b_tail = 0;
    std::memcpy(&a_head, a, 4);
    std::memcpy(&b_head, b, 4);
    std::memcpy(&a_tail, a + n - 4, 4);
    std::memcpy(&b_tail, b + n - 4, 4);
    return ((a_head ^ b_head) | (a_tail ^ b_tail)) == 0;
  }
  if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) {
        return false;
      }
    }
    return true;
  }
  return std::memcmp(a, b, n) == 0;
}

// What a candidate proves to be once compared in full.
enum class candidate {
  occurrence,
  mismatch,
  out_of_credit,  // not compared: the comparison would cost more than is left
};

// Compares the candidate at `start` with the whole pattern, paying for it
// from `credit`.
[[gnu::always_inline]] inline candidate test_candidate(const char* pattern, std::size_t length,
                                                       const char* start,
                                                       std::size_t& credit) noexcept {
  if (length <= 2) {
    return candidate::occurrence;  // both bytes compared are all there is
  }
  if (credit < length) {
    return candidate::out_of_credit;
  }
  credit -= length;
  return same_bytes(start, pattern, length) ? candidate::occurrence : candidate::mismatch;
}

// Adds the occurrence at `at`; true when that makes enough.
[[gnu::always_inline]] inline bool take(filter_output& output, std::size_t at) noexcept {
  if (output.positions != nullptr) {
    output.positions[output.count] = at;
  }
  return ++output.count == output.capacity;
}

// What one run of the filter reads and does not change, with the block
// test of one platform's probe.
template <class Probe>
struct block_scan {
  using mask = typename Probe::mask;
  static constexpr std::size_t width = Probe::width;
  static constexpr unsigned stride = Probe::stride;

  block_scan(const filter_pattern& sought, const filter_text& run) noexcept
      : probe(sought.bytes[sought.first], sought.bytes[sought.second]),
        third_probe(sought.bytes[sought.third], sought.bytes[sought.third]),
        pattern(sought.bytes),
        length(sought.length),
        first(sought.first),
        second(sought.second),
        third(sought.third),
        advance(sought.advance),
        text(run.bytes),
        stop(run.stop),
        complete(run.complete),
        // With the two bytes compared all there is, every candidate is an
        // occurrence, and none overlaps another when the pattern is one
        // byte, or two bytes that differ, or the scan takes overlapping
        // ones anyway.
        all_candidates_occur(
            sought.length <= 2 &&
            (sought.advance == 1 || sought.bytes[0] != sought.bytes[sought.length - 1])) {}

  // The candidates of the block of starts [base, base + width), as the
  // probe marks them.
  [[nodiscard, gnu::always_inline]] mask candidates(std::size_t base) const noexcept {
    return probe.candidates(text + base + first, text + base + second) &
           third_probe.candidates(text + base + third, text + base + third);
  }

  // Whether the start `at` is a candidate, tested on its own.
  [[nodiscard, gnu::always_inline]] bool is_candidate(std::size_t at) const noexcept {
    return text[at + first] == pattern[first] && text[at + second] == pattern[second] &&
           text[at + third] == pattern[third];
  }

  // The start that the lowest set bit of `bits`, not 0, marks in the block
  // at `base`.
  [[gnu::always_inline]] static std::size_t start_at(std::size_t base, mask bits) noexcept {
    return base + lowest_set_bit(bits) / stride;
  }

  // `bits` without the starts of the block at `base` before `from`.
  [[gnu::always_inline]] static mask from_start(mask bits, std::size_t base,
                                                std::size_t from) noexcept {
    return static_cast<mask>(bits & (~mask{0} << ((from - base) * stride)));
  }

  Probe probe;
  Probe third_probe;
  // The pattern's fields one by one, which the compiler keeps apart in
  // registers, as it does not a copy of the whole.
  const char* pattern;
  std::size_t length;
  std::size_t first;
  std::size_t second;
  std::size_t third;
  std::size_t advance;
  const char* text;
  std::size_t stop;
  bool complete;
  bool all_candidates_occur;
};

// The block loop: passes over the blocks that have no candidate, two at a
// time, as most blocks have none.
template <class Probe>
[[gnu::always_inline]] inline void pass_empty_blocks(const block_scan<Probe>& scan,
                                                     filter_cursor& cursor) noexcept {
  constexpr std::size_t width = Probe::width;
  std::size_t from = cursor.position;
  while (from + 2 * width <= scan.stop &&
         (scan.candidates(from) | scan.candidates(from + width)) == 0) {
    from += 2 * width;
  }
  cursor.credit += (from - cursor.position) * credit_per_start;
  cursor.position = from;
}

// The tail of a text too short for one block: its starts one by one.
template <class Probe>
filter_end test_start_by_start(const block_scan<Probe>& scan, filter_cursor& cursor,
                               filter_output& output) noexcept {
  for (std::size_t& at = cursor.position; at < scan.stop; ++at) {
    if (!scan.is_candidate(at)) {
      continue;
    }
    switch (test_candidate(scan.pattern, scan.length, scan.text + at, cursor.credit)) {
      case candidate::occurrence:
        if (take(output, at)) {
          at += scan.advance;
          return filter_end::found_enough;
        }
        at += scan.advance - 1;
        break;
      case candidate::mismatch:
        break;
      case candidate::out_of_credit:
        return filter_end::out_of_credit;
    }
  }
  return filter_end::tested_all;
}

// The dense path, where every candidate is an occurrence and the output
// has room for a whole block: a delimiter of one byte, say, found every few
// bytes. The block's occurrences are taken four at a time, as many as
// there are, so that their number decides no branch but the rare fifth.
// True when that makes enough.
template <class Probe>
[[gnu::always_inline]] inline bool take_every_candidate(std::size_t base,
                                                        typename Probe::mask candidates,
                                                        filter_output& output) noexcept {
  using mask = typename Probe::mask;
  const unsigned taken = set_bits(candidates);
  if (output.positions != nullptr) {
    constexpr mask last_bit = mask{1} << (sizeof(mask) * 8 - 1);
    std::size_t* out = output.positions + output.count;
    for (unsigned i = 0; i < taken; i += 4) {
      // Once the mask is empty its highest bit stands in, as the lowest set
      // bit of 0 is not defined; what is stored past the occurrences taken
      // is overwritten later or never read.
      for (unsigned j = 0; j < 4; ++j) {
        out[i + j] = block_scan<Probe>::start_at(base, candidates | last_bit);
        candidates &= candidates - 1;
      }
    }
  }
  output.count += taken;
  return output.count == output.capacity;
}

// The sparse path: compares the block's candidates one by one, from the
// lowest. The cursor stands past the block; an occurrence may move it
// further, and a run that ends here leaves it where the run ends.
// `tested_all` means the block's starts are, and the run goes on.
template <class Probe>
[[gnu::always_inline]] inline filter_end test_each_candidate(const block_scan<Probe>& scan,
                                                             std::size_t base,
                                                             typename Probe::mask candidates,
                                                             filter_cursor& cursor,
                                                             filter_output& output) noexcept {
  while (candidates != 0) {
    const std::size_t at = block_scan<Probe>::start_at(base, candidates);
    switch (test_candidate(scan.pattern, scan.length, scan.text + at, cursor.credit)) {
      case candidate::mismatch:
        candidates &= candidates - 1;
        break;
      case candidate::out_of_credit:
        cursor.position = at;
        return filter_end::out_of_credit;
      case candidate::occurrence: {
        const std::size_t next = at + scan.advance;
        if (take(output, at)) {
          cursor.position = next;
          return filter_end::found_enough;
        }
        if (next >= base + Probe::width) {
          cursor.position = next;
          return filter_end::tested_all;
        }
        candidates = block_scan<Probe>::from_start(candidates, base, next);
        break;
      }
    }
  }
  return filter_end::tested_all;
}

// Whether a probe has a block test of fewer starts than a block.
template <class Probe, class = void>
struct tests_part_blocks : std::false_type {};
template <class Probe>
struct tests_part_blocks<Probe, std::void_t<decltype(std::declval<const Probe&>().candidates_in(
                                    nullptr, nullptr, std::size_t{}))>> : std::true_type {};

// The starts of a text too short for one block, from the cursor on: by the
// probe's test of part of a block, or as one block of a copy of the text
// padded with NULs to two blocks, which is room for both bytes compared at
// every start of the block while the pattern is no longer than a block. The
// pattern holds no NUL, so no start in the padding is a candidate; the
// starts past `stop` are dropped.
template <class Probe>
filter_end test_short_text(const block_scan<Probe>& scan, filter_cursor& cursor,
                           filter_output& output) noexcept {
  using mask = typename Probe::mask;
  constexpr std::size_t width = Probe::width;
  const std::size_t base = cursor.position;
  const std::size_t starts = scan.stop - base;  // fewer than width
  mask candidates = 0;
  if constexpr (tests_part_blocks<Probe>::value) {
    // Start k reads the bytes at first + k, second + k and third + k, all
    // before the NUL while k < starts.
    const char* at = scan.text + base;
    candidates = scan.probe.candidates_in(at + scan.first, at + scan.second, starts) &
                 scan.third_probe.candidates_in(at + scan.third, at + scan.third, starts);
  } else {
    alignas(16) char padded[2 * width] = {};
    std::memcpy(padded, scan.text + base, scan.stop + scan.length - 1 - base);
    const mask below = static_cast<mask>(~(~mask{0} << (starts * Probe::stride)));
    candidates = static_cast<mask>(
        scan.probe.candidates(padded + scan.first, padded + scan.second) &
        scan.third_probe.candidates(padded + scan.third, padded + scan.third) & below);
  }
  cursor.credit += width * credit_per_start;
  cursor.position = scan.stop;
  if (scan.all_candidates_occur && output.capacity - output.count >= width) {
    return take_every_candidate<Probe>(base, candidates, output) ? filter_end::found_enough
                                                                 : filter_end::tested_all;
  }
  return test_each_candidate(scan, base, candidates, cursor, output);
}

// The blocks of starts from the cursor on, each a step of the loop: the
// empty ones passed over, the last one ending at `stop`, and a text too
// short for one.
template <class Probe>
[[gnu::always_inline]] inline filter_end test_blocks(const block_scan<Probe>& scan,
                                                     filter_cursor& cursor,
                                                     filter_output& output) noexcept {
  constexpr std::size_t width = Probe::width;
  for (;;) {
    pass_empty_blocks(scan, cursor);
    std::size_t base = cursor.position;
    if (base + width > scan.stop) {
      if (!scan.complete || base >= scan.stop) {
        return filter_end::tested_all;
      }
      if (scan.stop < width) {
        return scan.length <= width ? test_short_text(scan, cursor, output)
                                    : test_start_by_start(scan, cursor, output);
      }
      // The last block ends at `stop` and overlaps starts already tested.
      base = scan.stop - width;
    }
    cursor.credit += width * credit_per_start;
    const auto candidates =
        block_scan<Probe>::from_start(scan.candidates(base), base, cursor.position);
    cursor.position = base + width;
    if (scan.all_candidates_occur && output.capacity - output.count >= width) {
      if (take_every_candidate<Probe>(base, candidates, output)) {
        return filter_end::found_enough;
      }
    } else if (const filter_end end = test_each_candidate(scan, base, candidates, cursor, output);
               end != filter_end::tested_all) {
      return end;
    }
  }
}

// The filter itself, for one platform's probe. It works on copies of the
// cursor and the output, which the compiler keeps in registers: the
// positions it writes might otherwise be the caller's cursor.
template <class Probe>
filter_end filter_with(const filter_pattern& pattern, const filter_text& text,
                       filter_cursor& cursor, filter_output& output) noexcept {
  const block_scan<Probe> scan(pattern, text);
  filter_cursor moving = cursor;
  filter_output taken = output;
  const filter_end end = test_blocks(scan, moving, taken);
  cursor = moving;
  output = taken;
  return end;
}
}  // namespace lexiweft::internal

#endif  // LEXIWEFT_SRC_SEARCH_FILTER_HPP
