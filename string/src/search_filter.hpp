// SPDX-License-Identifier: MIT
// Internal: the fast part of the searcher, which tests a block of start
// positions at a time.
//
// At each start p it compares two bytes of the text with two of the
// pattern, text[p] with the first and text[p + second] with a later one,
// for a whole block of starts at once, and compares the rest of the pattern
// only where both agree. On text that does not resemble the pattern almost
// every block has no candidate at all. The time spent on candidates that
// fail is metered: a pattern and text built to make most starts candidates
// use up the credit, and the caller goes on with a search whose worst case
// is linear.
//
// The block tests are the only code that differs per platform. Each
// platform's file defines a `probe` type and instantiates `filter_with`
// with it:
//
//   struct probe {
//     static constexpr std::size_t width;   // starts tested per block
//     static constexpr unsigned stride;     // bits per start in a mask
//     using mask = <unsigned integer of at least width * stride bits>;
//     probe(char first, char second);
//     // For the block of starts [p, p + width): bit stride * k + stride - 1
//     // of the result is set when text[p + k] == first and
//     // text[p + second + k] == second; every other bit is 0. Reads
//     // at_first[0, width) and at_second[0, width).
//     mask candidates(const char* at_first, const char* at_second) const;
//   };

#ifndef LEXIWEFT_SRC_SEARCH_FILTER_HPP
#define LEXIWEFT_SRC_SEARCH_FILTER_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>

// SSE2 is part of every x86-64 processor; AVX2, twice as wide, is used
// where the processor has it, which is asked at run time. The build
// leaves AVX2 out where the compiler cannot be trusted to keep 32-byte
// values aligned on the stack (GCC for Windows). LEXIWEFT_SEARCH_PORTABLE
// builds the portable blocks alone, and LEXIWEFT_SEARCH_NO_AVX2 SSE2 alone,
// so that each can be tested on x86-64 (and the portable blocks beside NEON
// on aarch64).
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

namespace lexiweft::internal {

// What a scan looks for, fixed from its start to its end.
struct filter_pattern {
  // `from[0, size)`, with `size` at least 1; after an occurrence at p, the
  // next start tested is p + step.
  filter_pattern(const char* from, std::size_t size, std::size_t step) noexcept
      : bytes(from), length(size), second(second_offset(from, size)), advance(step) {}

  const char* bytes;
  std::size_t length;
  std::size_t second;  // the offset of the second byte compared; 0 if length is 1
  std::size_t advance;

 private:
  // The last byte that differs from the first, so that a pattern such as
  // "that" is filtered on "t" and "a"; the last byte if every byte is the
  // same.
  static std::size_t second_offset(const char* bytes, std::size_t length) noexcept {
    for (std::size_t k = length - 1; k > 0; --k) {
      if (bytes[k] != bytes[0]) {
        return k;
      }
    }
    return length - 1;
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
filter_end filter_portable(const filter_pattern& pattern, const filter_text& text,
                           filter_cursor& cursor, filter_output& output) noexcept;

// The filter for this build, and the most starts it tests per block.
#if LEXIWEFT_SEARCH_AVX2
// Whether this processor runs AVX2 code. Until the library's static
// initialisation has set it, it is false, and SSE2 serves.
extern const bool avx2_usable;
inline filter_end run_filter(const filter_pattern& pattern, const filter_text& text,
                             filter_cursor& cursor, filter_output& output) noexcept {
  return avx2_usable ? filter_avx2(pattern, text, cursor, output)
                     : filter_sse2(pattern, text, cursor, output);
}
inline constexpr std::size_t filter_width = 32;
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
      : probe(sought.bytes[0], sought.bytes[sought.second]),
        pattern(sought.bytes),
        length(sought.length),
        second(sought.second),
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
    return probe.candidates(text + base, text + base + second);
  }

  // Whether the start `at` is a candidate, tested on its own.
  [[nodiscard, gnu::always_inline]] bool is_candidate(std::size_t at) const noexcept {
    return text[at] == pattern[0] && text[at + second] == pattern[second];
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
  // The pattern's fields one by one, which the compiler keeps apart in
  // registers, as it does not a copy of the whole.
  const char* pattern;
  std::size_t length;
  std::size_t second;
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
        return test_start_by_start(scan, cursor, output);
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
