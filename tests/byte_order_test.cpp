// SPDX-License-Identifier: MIT
// Results that code working a word or a vector at a time gets wrong when it
// assumes a byte order: the first differing byte must decide a comparison
// even where a later byte disagrees, and a scan must stop at the first NUL
// or match even where the bytes before it could borrow into it. Each case
// is placed at every offset across a few words, so that it falls at every
// position within one; CI runs these on a big-endian machine as well.

#include <gtest/gtest.h>

#include <string>

#include "lexiweft/string.hpp"
#include "test_support.hpp"

namespace {

using lexiweft::string;
using lexiweft_test::contents;

constexpr int widest_offset = 40;

// What goes before each case: no letter, so that case conversion keeps it.
std::string filler(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

TEST(ByteOrder, TheFirstDifferingByteDecidesAComparison) {
  // In each pair the later bytes order the other way round.
  struct row {
    const char* name;
    const char* lower;
    const char* higher;
  };
  const row rows[] = {
      {"01 then FF against 02 then 01", "\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
       "\x02\x01\x01\x01\x01\x01\x01\x01\x01"},
      {"7F then FF against 80 then 01", "\x7F\xFF\xFF\xFF", "\x80\x01\x01\x01"},
      {"a proper prefix against FF", "", "\xFF"},
  };
  for (const row& r : rows) {
    for (int offset = 0; offset <= widest_offset; ++offset) {
      SCOPED_TRACE(std::string(r.name) + " at offset " + std::to_string(offset));
      const string lower(filler(offset).append(r.lower).c_str());
      const string higher(filler(offset).append(r.higher).c_str());
      EXPECT_EQ(lower < higher, 1);
      EXPECT_EQ(higher > lower, 1);
      EXPECT_EQ(lower < higher(), 1);
      EXPECT_EQ(lower() < higher, 1);
      EXPECT_EQ(lower == higher, 0);
    }
  }
}

TEST(ByteOrder, ScansStopAtTheFirstNulOrMatch) {
  // Bytes of 0x01 and 0x80 beside the NUL or the match are the ones that a
  // zero-byte test reads wrongly in the other byte order.
  struct row {
    const char* name;
    const char* before;
    const char* after;
  };
  const row rows[] = {
      {"01 just before", "\x01", ""},
      {"01 01 before, 80 after", "\x01\x01", "\x80"},
      {"80 FF before", "\x80\xFF", "\x01"},
  };
  for (const row& r : rows) {
    for (int offset = 0; offset <= widest_offset; ++offset) {
      SCOPED_TRACE(std::string(r.name) + " at offset " + std::to_string(offset));
      const std::string head = filler(offset) + r.before;
      const string ends(head.c_str());
      EXPECT_EQ(ends.len(), static_cast<int>(head.size()));
      EXPECT_EQ(ends.view().size(), head.size());

      // "::" twice, with the awkward bytes around the first occurrence.
      const std::string text = head + "::" + r.after + "::";
      const string subject(text.c_str());
      const auto first = static_cast<int>(head.size());
      EXPECT_EQ(lexiweft::index(subject, "::"), first);
      EXPECT_EQ(lexiweft::index(subject, ":"), first);
      string* pieces = nullptr;
      EXPECT_EQ(lexiweft::split(subject, pieces, "::"), 3);
      EXPECT_EQ(contents(pieces[0]), head);
      EXPECT_EQ(contents(pieces[1]), r.after);
      delete[] pieces;
    }
  }
}

TEST(ByteOrder, CaseConversionChangesOnlyTheAsciiLettersAtEveryOffset) {
  std::string every_byte;
  for (int b = 1; b < 256; ++b) {
    every_byte += static_cast<char>(b);
  }
  std::string upper = every_byte;
  std::string lower = every_byte;
  for (std::size_t i = 0; i < every_byte.size(); ++i) {
    const char c = every_byte[i];
    if (c >= 'a' && c <= 'z') {
      upper[i] = static_cast<char>(c - 'a' + 'A');
    }
    if (c >= 'A' && c <= 'Z') {
      lower[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  for (int offset = 0; offset <= widest_offset; ++offset) {
    SCOPED_TRACE("offset " + std::to_string(offset));
    string s((filler(offset) + every_byte).c_str());
    EXPECT_EQ(contents(s.toupper()), filler(offset).append(upper));
    EXPECT_EQ(contents(s.tolower()), filler(offset).append(lower));
  }
}

}  // namespace
