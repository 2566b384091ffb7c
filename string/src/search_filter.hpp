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

// One run of the filter over the starts [position, stop) of a text.
struct filter_job {
  const char* text;
  const char* pattern;
  std::size_t length;  // of the pattern, at least 1
  std::size_t second;  // the offset of the second byte compared; 0 if length is 1
  // In: the first start to test. Out: the first start not yet tested,
  // which may lie past `stop` after an occurrence.
  std::size_t position;
  // Starts below `stop` may be tested, so text[0, stop + length - 1) is
  // readable.
  std::size_t stop;
  // No start at or past `stop` exists: the starts of a last, partial block
  // are tested too. Otherwise the filter leaves them for a later run.
  bool complete;
  // After an occurrence at p, the next start tested is p + advance.
  std::size_t advance;
  // Bytes that the full comparisons of candidates may still cost.
  std::size_t credit;
  // Where the positions of occurrences go, or null to count them only, and
  // how many are wanted.
  std::size_t* found;
  std::size_t capacity;
  std::size_t count;
};

enum class filter_end {
  tested_all,     // every start the job allowed is tested
  found_enough,   // `capacity` occurrences found
  out_of_credit,  // stopped at `position`, which is not yet tested
};

// Bytes of credit that each start tested earns: full comparisons may cost
// this much per start, on average, before the filter gives up.
inline constexpr std::size_t credit_per_start = 4;

// The platforms' filters, each defined in its own file.
filter_end filter_avx2(filter_job& job) noexcept;
filter_end filter_sse2(filter_job& job) noexcept;
filter_end filter_neon(filter_job& job) noexcept;
filter_end filter_portable(filter_job& job) noexcept;

// The filter for this build, and the most starts it tests per block.
#if LEXIWEFT_SEARCH_AVX2
// Whether this processor runs AVX2 code. Until the library's static
// initialisation has set it, it is false, and SSE2 serves.
extern const bool avx2_usable;
inline filter_end run_filter(filter_job& job) noexcept {
  return avx2_usable ? filter_avx2(job) : filter_sse2(job);
}
inline constexpr std::size_t filter_width = 32;
#elif LEXIWEFT_SEARCH_SSE2
inline filter_end run_filter(filter_job& job) noexcept { return filter_sse2(job); }
inline constexpr std::size_t filter_width = 16;
#elif LEXIWEFT_SEARCH_NEON
inline filter_end run_filter(filter_job& job) noexcept { return filter_neon(job); }
inline constexpr std::size_t filter_width = 16;
#else
inline filter_end run_filter(filter_job& job) noexcept { return filter_portable(job); }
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

// The filter itself, for one platform's probe.
template <class Probe>
filter_end filter_with(filter_job& job) noexcept {
  using mask = typename Probe::mask;
  constexpr std::size_t width = Probe::width;
  constexpr unsigned stride = Probe::stride;
  const char* const text = job.text;
  const char* const pattern = job.pattern;
  const std::size_t length = job.length;
  const std::size_t second = job.second;
  const std::size_t stop = job.stop;
  std::size_t* const found = job.found;
  const Probe probe(pattern[0], pattern[second]);
  std::size_t credit = job.credit;
  std::size_t from = job.position;

  const auto end_at = [&](std::size_t position, filter_end end) {
    job.position = position;
    job.credit = credit;
    return end;
  };
  // Takes the occurrence at `at`; true when that makes enough.
  const auto take = [&](std::size_t at) {
    if (found != nullptr) {
      found[job.count] = at;
    }
    return ++job.count == job.capacity;
  };
  // Whether the candidate at `at` is an occurrence; false as well when the
  // credit is spent, which `credit_left` then says.
  bool credit_left = true;
  const auto occurs_at = [&](std::size_t at) {
    if (length <= 2) {
      return true;  // both bytes compared are all there is
    }
    if (credit < length) {
      credit_left = false;
      return false;
    }
    credit -= length;
    return same_bytes(text + at, pattern, length);
  };
  // With the two bytes compared all there is, every candidate is an
  // occurrence, and none overlaps another when the pattern is one byte, or
  // two bytes that differ, or the scan takes overlapping ones anyway.
  const bool all_candidates_occur =
      length <= 2 && (job.advance == 1 || pattern[0] != pattern[length - 1]);

  for (;;) {
    // Most blocks have no candidate: pass over them two at a time.
    const std::size_t passed_from = from;
    while (from + 2 * width <= stop &&
           (probe.candidates(text + from, text + from + second) |
            probe.candidates(text + from + width, text + from + width + second)) == 0) {
      from += 2 * width;
    }
    credit += (from - passed_from) * credit_per_start;

    std::size_t base = from;
    if (from + width > stop) {
      if (!job.complete || from >= stop) {
        return end_at(from, filter_end::tested_all);
      }
      if (stop < width) {
        // Too short a text for one block: start by start.
        for (; from < stop; ++from) {
          if (text[from] != pattern[0] || text[from + second] != pattern[second]) {
            continue;
          }
          if (occurs_at(from)) {
            if (take(from)) {
              return end_at(from + job.advance, filter_end::found_enough);
            }
            from += job.advance - 1;
          } else if (!credit_left) {
            return end_at(from, filter_end::out_of_credit);
          }
        }
        return end_at(from, filter_end::tested_all);
      }
      // The last block ends at `stop` and overlaps starts already tested.
      base = stop - width;
    }
    credit += width * credit_per_start;
    mask candidates = static_cast<mask>(probe.candidates(text + base, text + base + second) &
                                        (~mask{0} << ((from - base) * stride)));
    from = base + width;

    if (all_candidates_occur && job.capacity - job.count >= width) {
      // A delimiter of one byte, say, found every few bytes: the block's
      // occurrences are taken four at a time, as many as there are, so
      // that their number decides no branch but the rare fifth.
      const unsigned taken = set_bits(candidates);
      if (found != nullptr) {
        constexpr mask last_bit = mask{1} << (sizeof(mask) * 8 - 1);
        std::size_t* out = found + job.count;
        for (unsigned i = 0; i < taken; i += 4) {
          // Once the mask is empty its highest bit stands in, as the lowest
          // set bit of 0 is not defined; what is stored past the occurrences
          // taken is overwritten later or never read.
          for (unsigned j = 0; j < 4; ++j) {
            out[i + j] = base + lowest_set_bit(candidates | last_bit) / stride;
            candidates &= candidates - 1;
          }
        }
      }
      job.count += taken;
      if (job.count == job.capacity) {
        return end_at(from, filter_end::found_enough);
      }
      continue;
    }
    while (candidates != 0) {
      const std::size_t at = base + lowest_set_bit(candidates) / stride;
      if (!occurs_at(at)) {
        if (!credit_left) {
          return end_at(at, filter_end::out_of_credit);
        }
        candidates &= candidates - 1;
        continue;
      }
      const std::size_t next = at + job.advance;
      if (take(at)) {
        return end_at(next, filter_end::found_enough);
      }
      if (next >= base + width) {
        from = next;
        break;
      }
      candidates = static_cast<mask>(candidates & (~mask{0} << ((next - base) * stride)));
    }
  }
}

}  // namespace lexiweft::internal

#endif  // LEXIWEFT_SRC_SEARCH_FILTER_HPP
