// SPDX-License-Identifier: MIT
// The searcher on its own, on whichever block test this build uses (the
// build compiles this file once per path), against the definition of an
// occurrence and the reference model's index.
//
// Every text lives in a buffer of exactly its length plus the NUL, so that
// AddressSanitizer reports any read past the end of the text.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "guarded_text.hpp"
#include "reference_model.hpp"
#include "repeat.hpp"
#include "search.hpp"

namespace {

using lexiweft::internal::text_scan;
using lexiweft_test::repeat;

class exact_text {
 public:
  explicit exact_text(const std::string& s) : bytes_(new char[s.size() + 1]) {
    std::memcpy(bytes_.get(), s.c_str(), s.size() + 1);
  }
  [[nodiscard]] const char* get() const { return bytes_.get(); }

 private:
  std::unique_ptr<char[]> bytes_;
};

// The positions where `pattern` occurs in `text`: all of them, or those
// that a left-to-right scan resuming after each one takes.
std::vector<std::size_t> expected(const std::string& text, const std::string& pattern,
                                  text_scan::kind which) {
  std::vector<std::size_t> found;
  const std::size_t step = which == text_scan::kind::overlapping ? 1 : pattern.size();
  for (std::size_t p = 0; p + pattern.size() <= text.size();) {
    if (text.compare(p, pattern.size(), pattern) == 0) {
      found.push_back(p);
      p += step;
    } else {
      ++p;
    }
  }
  return found;
}

struct scan_result {
  std::vector<std::size_t> positions;
  std::size_t length;
  bool past_filter;
};

// Everything a scan of `text` reports, asked for `batch` at a time.
scan_result scan_text(const char* text, const std::string& pattern, text_scan::kind which,
                      std::size_t batch) {
  const exact_text wanted(pattern);
  text_scan scan(text, wanted.get(), pattern.size(), which);
  scan_result result{{}, 0, false};
  std::vector<std::size_t> taken(batch);
  for (;;) {
    const std::size_t got = scan.next(taken.data(), batch);
    result.positions.insert(result.positions.end(), taken.begin(), taken.begin() + got);
    if (got < batch) {
      break;
    }
  }
  result.past_filter = scan.past_filter();
  result.length = scan.text_length();
  return result;
}

scan_result scan_all(const std::string& text, const std::string& pattern, text_scan::kind which,
                     std::size_t batch) {
  const exact_text subject(text);
  return scan_text(subject.get(), pattern, which, batch);
}

std::string printable(const std::string& s) {
  return s.size() <= 80 ? s : s.substr(0, 40) + "...(" + std::to_string(s.size()) + " bytes)";
}

// Checks one text and pattern in both kinds, with batches of several sizes,
// and the first occurrence as find_first gives it.
void check(const std::string& text, const std::string& pattern) {
  SCOPED_TRACE("\"" + printable(pattern) + "\" in \"" + printable(text) + "\"");
  for (const auto which : {text_scan::kind::overlapping, text_scan::kind::disjoint}) {
    const std::vector<std::size_t> want = expected(text, pattern, which);
    for (const std::size_t batch : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
      SCOPED_TRACE(
          (which == text_scan::kind::overlapping ? "overlapping, batch " : "disjoint, batch ") +
          std::to_string(batch));
      const scan_result got = scan_all(text, pattern, which, batch);
      ASSERT_EQ(got.positions, want);
      ASSERT_EQ(got.length, text.size());
    }
  }
  if (pattern.size() >= 2) {
    const exact_text subject(text);
    const exact_text wanted(pattern);
    const int first = reference::index(text, pattern);
    const std::size_t found = lexiweft::internal::find_first(subject.get(), wanted.get());
    ASSERT_EQ(found, first < 0 ? lexiweft::internal::npos : static_cast<std::size_t>(first));
  }
}

TEST(Search, FindsEachOccurrence) {
  struct Row {
    const char* name;
    std::string text;
    std::string pattern;
  };
  const Row rows[] = {
      {"empty text", "", "a"},
      {"pattern longer than the text", "ab", "abc"},
      {"whole text", "abc", "abc"},
      {"at the start", "abcxyz", "abc"},
      {"at the end", "xyzabc", "abc"},
      {"overlapping", "aaaa", "aa"},
      {"overlapping with a border", "ababababa", "aba"},
      {"first and last byte alike", "that is what that is", "that"},
      {"every byte alike", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "aaaaa"},
      {"high bytes", "x\xB3\xB3y\xB3\xB3", "\xB3\xB3"},
      {"bytes 0x80 and 0x7F apart", "\x80\x7F\xFF\x01", "\x7F\xFF"},
      {"one byte, dense", "a,b,,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,", ","},
      {"a near miss in every block", repeat("needlex ", 40) + "needles", "needles"},
      {"across the first measured block", std::string(4090, 'x') + "needle" + std::string(9, 'x'),
       "needle"},
      {"just after the largest block", std::string((16 << 10) + 1000, 'x') + "needle", "needle"},
      {"long pattern", repeat("abcdefghij", 300) + "!", repeat("abcdefghij", 30) + "!"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    check(row.text, row.pattern);
  }
}

// Every length of text up to a few blocks of the widest block test, with
// the pattern at every position, so that every start lands once in each
// place of a block, the last, partial block and the start-by-start test of
// short texts included.
TEST(Search, EveryTextLengthAndPosition) {
  for (const std::string pattern : {"q", "qr", "qrs", "qrstuvwxy"}) {
    for (std::size_t length = 0; length <= 100; ++length) {
      const std::string plain(length, 'q');  // candidates everywhere for "q"
      check(plain, pattern);
      for (std::size_t at = 0; at + pattern.size() <= length; ++at) {
        std::string text(length, 'r');
        text.replace(at, pattern.size(), pattern);
        check(text, pattern);
      }
    }
  }
}

// Texts of every length up to past two blocks, with the pattern at every
// start, and broken in its rarest bytes there: a text shorter than a block
// is tested in part of one, a longer one in blocks whose last overlaps the
// one before. Patterns as long as a block and longer leave few starts.
TEST(Search, EveryStartOfTextsAroundTheBlocks) {
  constexpr std::size_t width = lexiweft::internal::filter_width;
  for (const std::size_t m :
       {std::size_t{2}, std::size_t{3}, std::size_t{7}, width - 1, width, width + 1}) {
    std::string pattern;
    for (std::size_t k = 0; k < m; ++k) {
      pattern += "needlqzs"[k % 8];
    }
    for (std::size_t length = m; length <= 2 * width + 2; ++length) {
      const std::string base(length, 'e');
      check(base, pattern);
      for (std::size_t at = 0; at + m <= length; ++at) {
        std::string text = base;
        text.replace(at, m, pattern);
        check(text, pattern);
        // The rarest bytes alone, the rest different: a candidate that fails.
        for (std::size_t k = 0; k < m; ++k) {
          if (pattern[k] != 'q' && pattern[k] != 'z') {
            text[at + k] = 'x';
          }
        }
        check(text, pattern);
      }
    }
  }
}

#if LEXIWEFT_TEST_GUARD_PAGES
// Texts whose NUL is the last byte of a page that an unreadable page
// follows, so that a read of any byte past the NUL in the next page faults:
// the masked loads and the blocks of every width, at every length up to
// past two blocks, with the pattern at the end, near it and absent.
TEST(Search, ReadsNothingPastTheNulIntoTheNextPage) {
  constexpr std::size_t width = lexiweft::internal::filter_width;
  lexiweft_test::guarded_room room(2 * width + 2);
  const std::string patterns[] = {"qz", "needlqz", std::string(width - 1, 'q') + "z"};
  for (const std::string& pattern : patterns) {
    for (std::size_t length = 0; length <= 2 * width + 2; ++length) {
      for (const std::size_t back : {pattern.size(), pattern.size() + 1, length + 1}) {
        std::string text(length, 'e');
        if (back <= length) {
          text.replace(length - back, pattern.size(), pattern);
        }
        SCOPED_TRACE(std::to_string(length) + " bytes, \"" + pattern + "\" " +
                     std::to_string(back) + " from the end");
        const char* const start = room.place(text);
        const std::size_t found = lexiweft::internal::find_first(start, pattern.c_str());
        const std::size_t at = text.find(pattern);
        EXPECT_EQ(found, at == std::string::npos ? lexiweft::internal::npos : at);
        text_scan scan(start, pattern.c_str(), pattern.size(), text_scan::kind::overlapping);
        std::vector<std::size_t> positions(text.size() + 1);
        positions.resize(scan.next(positions.data(), positions.size()));
        EXPECT_EQ(positions, expected(text, pattern, text_scan::kind::overlapping));
      }
    }
  }
}
#endif

// The text is measured a growing block at a time as the scan reaches it,
// 4 KiB, then 8 KiB, then 16 KiB: texts that end at, just before and just
// after the end of each of the first blocks, with the pattern last,
// first-but-one and straddling the end of a block.
TEST(Search, TextsEndingAroundEachMeasuredBlock) {
  const std::string pattern = "q1q2q";
  constexpr std::size_t kib = 1024;
  for (const std::size_t boundary : {4 * kib, 12 * kib, (12 + 16) * kib, (12 + 16 + 16) * kib}) {
    for (std::size_t length = boundary - 6; length <= boundary + 6; ++length) {
      for (const std::size_t back : {5, 6, 9, 40}) {
        std::string text(length, 'q');
        text.replace(length - back, pattern.size(), pattern);
        text.resize(length);
        check(text, pattern);
      }
    }
  }
}

#if LEXIWEFT_TEST_GUARD_PAGES
// Texts whose NUL is the last byte before a guard page, so that a scan
// that reads past the end faults without AddressSanitizer: blocks with no
// candidate are passed over two at a time, and no pair may reach past the
// end. Every length up to several pairs of the widest block, and the ends
// of the first measured blocks.
TEST(Search, TextsEndingAtAGuardPageAreReadNoFurther) {
  constexpr std::size_t kib = 1024;
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= 400; ++length) {
    lengths.push_back(length);
  }
  for (const std::size_t boundary : {4 * kib, 12 * kib}) {
    for (std::size_t length = boundary - 70; length <= boundary + 70; ++length) {
      lengths.push_back(length);
    }
  }
  lexiweft_test::guarded_room room(lengths.back());
  for (const std::string pattern : {"q", "qr", "qrstuvwxy"}) {
    for (const std::size_t length : lengths) {
      // No candidate at all, then the pattern at the very end.
      for (const bool at_end : {false, true}) {
        if (at_end && length < pattern.size()) {
          continue;
        }
        std::string text(length, 'r');
        if (at_end) {
          text.replace(length - pattern.size(), pattern.size(), pattern);
        }
        SCOPED_TRACE("\"" + pattern + "\" in " + std::to_string(length) + " bytes" +
                     (at_end ? ", at the end" : ""));
        const char* const guarded = room.place(text);
        for (const auto which : {text_scan::kind::overlapping, text_scan::kind::disjoint}) {
          const scan_result got = scan_text(guarded, pattern, which, 64);
          ASSERT_EQ(got.positions, expected(text, pattern, which));
          ASSERT_EQ(got.length, length);
        }
        if (pattern.size() >= 2) {
          const exact_text wanted(pattern);
          ASSERT_EQ(lexiweft::internal::find_first(guarded, wanted.get()),
                    at_end ? length - pattern.size() : lexiweft::internal::npos);
        }
      }
    }
  }
}
#endif

// Small alphabets make occurrences, overlaps and near misses frequent.
TEST(Search, AgreesWithTheDefinitionOnRandomTexts) {
  std::mt19937 engine(20240611U);
  const auto random_text = [&engine](std::size_t length, const char* alphabet) {
    std::string text;
    const std::size_t size = std::strlen(alphabet);
    for (std::size_t i = 0; i < length; ++i) {
      text += alphabet[engine() % size];
    }
    return text;
  };
  for (int i = 0; i < 3000; ++i) {
    const char* alphabet = i % 3 == 0 ? "ab" : i % 3 == 1 ? "aab\xB3" : "abcdefgh";
    const std::size_t length = i % 100 == 0 ? 20000 : engine() % 300;
    const std::size_t pattern_length = 1 + engine() % (i % 10 == 0 ? 40 : 6);
    check(random_text(length, alphabet), random_text(pattern_length, alphabet));
  }
}

// Patterns of 40 to 48 bytes over two letters made of a short word
// repeated, some with one letter changed, in texts of pieces of the same
// word's repetition with changed letters: near misses are so dense that
// most scans soon leave the filter. The Two-Way search then shifts by what
// it learnt from the pattern's factorization; one that is not critical, as
// from a maximal suffix computed from the wrong start, skips occurrences of
// some of these patterns.
TEST(Search, TwoWayFindsEveryOccurrenceOfRepetitivePatterns) {
  std::mt19937 engine(20270104U);
  const auto below = [&engine](std::size_t n) { return static_cast<std::size_t>(engine() % n); };
  for (int round = 0; round < 1000; ++round) {
    std::string word;
    for (std::size_t n = 1 + below(8); n > 0; --n) {
      word += "ab"[below(2)];
    }
    const auto repeated = [&](std::size_t from, std::size_t length) {
      std::string piece;
      for (std::size_t i = 0; i < length; ++i) {
        piece += word[(from + i) % word.size()];
      }
      return piece;
    };
    const auto flip = [&](std::string& piece) {
      char& letter = piece[below(piece.size())];
      letter = letter == 'a' ? 'b' : 'a';
    };
    std::string pattern = repeated(below(word.size()), 40 + below(9));
    if (below(3) != 0) {
      flip(pattern);
    }
    std::string text;
    while (text.size() < 3000) {
      std::string piece = below(3) == 0 ? pattern : repeated(below(word.size()), 1 + below(100));
      if (below(2) == 0) {
        flip(piece);
      }
      text += piece;
    }
    SCOPED_TRACE(pattern);
    for (const auto which : {text_scan::kind::overlapping, text_scan::kind::disjoint}) {
      const scan_result got = scan_all(text, pattern, which, 64);
      ASSERT_EQ(got.positions, expected(text, pattern, which));
    }
  }
}

// Inputs on which most starts are candidates that fail late, or succeed
// late, which the filter gives up on; each must take the scan to its
// fallback, and the fallback must find what the filter would have. A scan
// that resumes after each occurrence skips those that overlap, so it falls
// back only where the candidates fail.
TEST(Search, TextsThatDefeatTheFilterAreSearchedInFull) {
  struct Row {
    const char* name;
    std::string text;
    std::string pattern;
    bool candidates_fail;
  };
  const std::string half = repeat("ab", 40);
  const Row rows[] = {
      // The break is of the pattern's bytes, so that whichever two the
      // filter compares, every other start agrees in both.
      {"break in a periodic text", repeat("ab", 5000), half + "aa" + half, true},
      {"break in a periodic text, found at the end", repeat("ab", 5000) + "aa" + half,
       half + "aa" + half, true},
      // No short period in the Two-Way search's sense, and a period of 41
      // bytes, the least that search shifts such a pattern by: occurrences
      // 41 and then 42 bytes apart.
      {"break in a periodic text, found overlapping and adjacent",
       repeat("ab", 5020) + "a" + repeat("ab", 20) + "aa" + repeat("ab", 20) + "aa",
       repeat("ab", 20) + "aa", true},
      {"periodic pattern, found everywhere", repeat("ab", 5000), repeat("ab", 300), false},
      {"periodic pattern broken in the middle, found near the end",
       repeat("aab", 3000) + "aaa" + repeat("aab", 25),
       repeat("aab", 25) + "aaa" + repeat("aab", 25), true},
      {"periodic pattern broken in the middle, found in runs",
       repeat(repeat("aab", 200) + "aaa", 10), repeat("aab", 30) + "aaa" + repeat("aab", 30), true},
      {"long run, found everywhere", repeat("a", 20000), repeat("a", 500), false},
      {"long runs, found up to each break", repeat(repeat("a", 700) + "b", 20), repeat("a", 500),
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto which : {text_scan::kind::overlapping, text_scan::kind::disjoint}) {
      const scan_result got = scan_all(row.text, row.pattern, which, 64);
      if (which == text_scan::kind::overlapping || row.candidates_fail) {
        EXPECT_TRUE(got.past_filter);
      }
      EXPECT_EQ(got.positions, expected(row.text, row.pattern, which));
    }
    check(row.text, row.pattern);
  }
}

// A text with fewer starts than a block is tested start by start, and its
// candidates can use up the credit there too: a long pattern of one byte
// repeated, found at every start, each costing a full comparison. The
// portable blocks, 8 starts wide, leave too few starts for that.
TEST(Search, ShortTextThatDefeatsTheFilterStartByStart) {
  const std::string pattern(100, 'a');
  const std::string text(pattern.size() - 1 + lexiweft::internal::filter_width - 1, 'a');
  const scan_result got = scan_all(text, pattern, text_scan::kind::overlapping, 64);
  if (lexiweft::internal::filter_width > 8) {
    EXPECT_TRUE(got.past_filter);
  }
  EXPECT_EQ(got.positions, expected(text, pattern, text_scan::kind::overlapping));
  check(text, pattern);
}

// Texts that end inside or just after a failed candidate, and candidates
// sparse and dense, which find_first must settle as the scans do.
TEST(Search, FindFirstHandsOverWithoutLosingAnOccurrence) {
  struct Row {
    const char* name;
    std::string text;
    std::string pattern;
  };
  const Row rows[] = {
      {"text ends inside a partial match", "xxneedl", "needle"},
      {"found at the one start left after a failed candidate", "aab", "ab"},
      {"found at the one start left after a longer failed candidate", "needlneedl", "needl"},
      {"text ends just after a failed candidate", "xxneedlx", "needle"},
      {"text ends a few bytes after a failed candidate", "xxneedlxab", "needle"},
      {"found after a failed candidate close to the end", "needlneedle", "needle"},
      {"found just after the hand-over", "nxnxnxnxneedle", "needle"},
      {"found long after the hand-over", repeat("nx", 5000) + "needle", "needle"},
      {"sparse candidates", repeat(std::string(100, 'x') + "ne", 50) + "needle", "needle"},
      {"long failed comparisons", repeat(std::string(2000, 'a') + "b", 5) + std::string(3000, 'a'),
       std::string(3000, 'a')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    check(row.text, row.pattern);
  }
}

}  // namespace
