// SPDX-License-Identifier: MIT
// index, split and gsub, beside the libraries people pick for the same work.
//
// Sides: "lexiweft"; "std" (std::string's own find, a find loop); "absl"
// and "boost" where they are installed; "strstr" and "memmem" for searches;
// "limit", the bound no implementation can beat (memchr over the same bytes
// for a search, memcpy of the subject for a replacement).

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "measure.hpp"
#include "std_ways.hpp"

#if LEXIWEFT_BENCH_HAVE_ABSL
#include <absl/strings/str_replace.h>
#include <absl/strings/str_split.h>
#include <absl/strings/string_view.h>
#endif
#if LEXIWEFT_BENCH_HAVE_BOOST
#include <boost/algorithm/searching/boyer_moore_horspool.hpp>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/finder.hpp>
#include <boost/algorithm/string/iter_find.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <boost/algorithm/string/split.hpp>
#endif

namespace {

// The compared sizes, and 16 MiB, where the subject no longer fits in the
// caches and the search runs at memory speed.
void at_pattern_sizes(benchmark::internal::Benchmark* b) {
  bench::at_compared_sizes(b);
  b->Arg(16 << 20);
}

// A search: English words of n bytes, and a 7-byte word that begins with a
// common letter, so that a search meets many false starts. `hit` puts the
// word as the last bytes; otherwise the text ends in a word that differs
// from it in its last byte. Each call searches the next of
// bench::variety(n) such texts, as a program searches the lines or the
// files it reads, so that no row runs on a path the processor has learnt.
constexpr std::string_view needle = "needles";

// The texts for `hit`, made once and kept.
const std::vector<std::string>& search_subjects(std::size_t n, bool hit) {
  static std::map<std::pair<std::size_t, bool>, std::vector<std::string>> made;
  const auto key = std::make_pair(n, hit);
  auto found = made.find(key);
  if (found != made.end()) {
    return found->second;
  }
  std::vector<std::string> texts;
  for (const std::string& words : bench::english_texts(n - needle.size(), " ")) {
    std::string text = words + std::string(needle);
    // Random letters make the word now and then in many MiB: each such
    // earlier one is broken, so that the one at the end is the first.
    for (std::size_t at = text.find(needle); at + needle.size() < text.size();
         at = text.find(needle, at + 1)) {
      text[at] = 'm';
    }
    if (!hit) {
      text.back() = 'x';
    }
    texts.push_back(std::move(text));
  }
  return made.emplace(key, std::move(texts)).first->second;
}

// The search benchmarks. `Hit` says whether the pattern is there.
template <bool Hit>
struct searches {
  static const std::vector<std::string>& subjects(const benchmark::State& state) {
    return search_subjects(bench::size_of(state), Hit);
  }

  static void lexiweft(benchmark::State& state) {
    const std::vector<lexiweft::string> texts = bench::lexiweft_copies(subjects(state));
    const lexiweft::string pattern(std::string(needle).c_str());
    bench::in_turn<lexiweft::string> next(texts);
    bench::measure(state, [&] { return index(next(), pattern); });
  }

  static void std_find(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    const std::string pattern(needle);
    bench::measure(state, [&] { return next().find(pattern); });
  }

  static void strstr_find(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    const std::string pattern(needle);
    bench::measure(state, [&] { return std::strstr(next().c_str(), pattern.c_str()); });
  }

#if defined(__GLIBC__)
  static void memmem_find(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    bench::measure(state, [&] {
      const std::string& text = next();
      return memmem(text.data(), text.size(), needle.data(), needle.size());
    });
  }
#endif

  // memchr for a byte that is not there reads every byte once, as fast as
  // the machine can.
  static void limit(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    bench::measure(state, [&] {
      const std::string& text = next();
      return std::memchr(text.data(), '#', text.size());
    });
  }

#if LEXIWEFT_BENCH_HAVE_ABSL
  static void absl_find(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    const absl::string_view pattern(needle.data(), needle.size());
    bench::measure(state, [&] { return absl::string_view(next()).find(pattern); });
  }
#endif

#if LEXIWEFT_BENCH_HAVE_BOOST
  // Boost's Boyer-Moore-Horspool, the fastest of its searchers on prose;
  // the searcher's table is made once, as a caller searching many texts
  // would.
  static void boost_find(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    const boost::algorithm::boyer_moore_horspool<std::string_view::const_iterator> search(
        needle.begin(), needle.end());
    bench::measure(state, [&] {
      const std::string& text = next();
      return search(text.begin(), text.end()).first;
    });
  }
#endif

  // One text searched again and again, which the varied rows are not: the
  // branch predictor learns its path, and these rows show how much faster
  // that makes each side.
  static void same_lexiweft(benchmark::State& state) {
    const lexiweft::string text(subjects(state).front().c_str());
    const lexiweft::string pattern(std::string(needle).c_str());
    bench::measure(state, [&] { return index(text, pattern); });
  }

  static void same_strstr(benchmark::State& state) {
    const std::string& text = subjects(state).front();
    const std::string pattern(needle);
    bench::measure(state, [&] { return std::strstr(text.c_str(), pattern.c_str()); });
  }

  static void same_std(benchmark::State& state) {
    const std::string& text = subjects(state).front();
    const std::string pattern(needle);
    bench::measure(state, [&] { return text.find(pattern); });
  }
};

// Adversarial searches for the growth series: inputs where a search that
// checks every candidate in full takes time quadratic in n, each with a
// pattern that grows with n.
struct adversarial_input {
  std::string subject;
  std::string pattern;
};

std::string repeated(const std::string& unit, std::size_t times) {
  std::string s;
  s.reserve(unit.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    s += unit;
  }
  return s;
}

// a^n, and a^k b with k = n / 16.
adversarial_input run_then_other(std::size_t n) {
  return {std::string(n, 'a'), std::string(n / 16, 'a') + "b"};
}

// (ab)^(n/2), and (ab)^k aa (ab)^k with k = n / 64: every other start
// begins and ends like the pattern, and agrees with it in any two of its
// bytes that a filter might compare but the break, where it fails.
adversarial_input periodic_with_a_break(std::size_t n) {
  const std::string half = repeated("ab", n / 64);
  return {repeated("ab", n / 2), half + "aa" + half};
}

// (aab)^(n/3), and (aab)^k aaa (aab)^k with k = n / 96: a periodic pattern
// broken in its middle, which every third start agrees with in any few
// bytes a filter compares but the break.
adversarial_input periodic_pattern(std::size_t n) {
  const std::string half = repeated("aab", n / 96);
  return {repeated("aab", n / 3), half + "aaa" + half};
}

template <adversarial_input (*Make)(std::size_t)>
void adversarial_index(benchmark::State& state) {
  const adversarial_input in = Make(bench::size_of(state));
  const lexiweft::string subject(in.subject.c_str());
  const lexiweft::string pattern(in.pattern.c_str());
  bench::measure(state, [&] { return index(subject, pattern); });
}

// Splitting: fields of English words, cut at a one-byte delimiter or at a
// three-byte one, each call the next of bench::variety(n) texts. Most
// pieces are short enough for std::string to keep without allocating; each
// lexiweft piece owns a buffer.
constexpr std::string_view long_delimiter = " | ";

// gsub's subjects, one text per size: fields of 2 to 12 bytes.
const std::string& fields_cut_by(std::size_t n, std::string_view delimiter) {
  static std::map<std::size_t, std::string> one_byte;
  static std::map<std::size_t, std::string> multi_byte;
  if (delimiter.size() == 1) {
    return bench::cached(one_byte, n, [](std::size_t size) { return bench::fields(size); });
  }
  return bench::cached(multi_byte, n, [delimiter](std::size_t size) {
    std::string text;
    for (const char c : bench::fields(size)) {
      if (c == ',') {
        text += delimiter;
      } else {
        text += c;
      }
    }
    text.resize(size);
    return text;
  });
}

template <const std::string_view* Delimiter>
struct splits {
  static std::string_view delimiter() { return *Delimiter; }

  static const std::vector<std::string>& subjects(const benchmark::State& state) {
    return bench::english_texts(bench::size_of(state), delimiter());
  }

  static void lexiweft(benchmark::State& state) {
    const std::vector<lexiweft::string> texts = bench::lexiweft_copies(subjects(state));
    bench::in_turn<lexiweft::string> next(texts);
    const lexiweft::string cut(std::string(delimiter()).c_str());
    // The pieces of the first call, whose allocations the counter "allocs"
    // gives.
    int pieces = -1;
    bench::measure(state, [&] {
      lexiweft::string* array = nullptr;
      const int made = split(next(), array, cut);
      pieces = pieces < 0 ? made : pieces;
      return std::unique_ptr<lexiweft::string[]>(array);
    });
    state.counters["pieces"] = pieces;
  }

  // The owning form, a vector of the pieces, as a caller who keeps them
  // would write it.
  static void lexiweft_owned(benchmark::State& state) {
    const std::vector<lexiweft::string> texts = bench::lexiweft_copies(subjects(state));
    bench::in_turn<lexiweft::string> next(texts);
    const lexiweft::string cut(std::string(delimiter()).c_str());
    std::size_t pieces = 0;
    bool first = true;
    bench::measure(state, [&] {
      std::vector<lexiweft::string> owned = split(next(), cut);
      pieces = first ? owned.size() : pieces;
      first = false;
      return owned;
    });
    state.counters["pieces"] = static_cast<double>(pieces);
  }

  static void std_find(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    bench::measure(state, [&] { return bench::split(next(), delimiter()); });
  }

#if LEXIWEFT_BENCH_HAVE_ABSL
  static void absl_split(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    const absl::string_view cut(delimiter().data(), delimiter().size());
    bench::measure(state, [&] {
      std::vector<std::string> pieces = absl::StrSplit(next(), cut);
      return pieces;
    });
  }
#endif

#if LEXIWEFT_BENCH_HAVE_BOOST
  // boost::split takes a predicate for one byte; a longer delimiter needs
  // iter_split with a finder.
  static void boost_split(benchmark::State& state) {
    bench::in_turn<std::string> next(subjects(state));
    const std::string cut(delimiter());
    bench::measure(state, [&] {
      std::vector<std::string> pieces;
      if (cut.size() == 1) {
        boost::algorithm::split(pieces, next(), boost::algorithm::is_any_of(cut));
      } else {
        boost::algorithm::iter_split(pieces, next(), boost::algorithm::first_finder(cut));
      }
      return pieces;
    });
  }
#endif
};

constexpr std::string_view comma = ",";

// Replacing with many matches: every delimiter of the split inputs, by a
// replacement of the same length, a longer or a shorter one. Every side
// changes a fresh copy of the subject, as gsub does.
struct replacement_case {
  std::string_view pattern;
  std::string_view replacement;
};
constexpr replacement_case growing{",", ";;"};
constexpr replacement_case same_length{",", ";"};
constexpr replacement_case shrinking{" | ", ";"};

template <const replacement_case* Case>
struct replacements {
  static const std::string& base(const benchmark::State& state) {
    return fields_cut_by(bench::size_of(state), Case->pattern);
  }

  static void lexiweft(benchmark::State& state) {
    const lexiweft::string subject(base(state).c_str());
    const lexiweft::string pattern(std::string(Case->pattern).c_str());
    const lexiweft::string replacement(std::string(Case->replacement).c_str());
    // No limit, so that the count of replacements is n's alone.
    bench::measure(
        state, [&] { return lexiweft::string(subject); },
        [&](lexiweft::string& s) { return gsub(pattern, replacement, s, 0); });
  }

  static void std_loop(benchmark::State& state) {
    const std::string& subject = base(state);
    bench::measure(
        state, [&] { return std::string(subject); },
        [&](std::string& s) { return bench::replace_all(s, Case->pattern, Case->replacement); });
  }

  // Copying the subject once is all that a replacement must do.
  static void limit(benchmark::State& state) {
    const std::string& subject = base(state);
    bench::measure(
        state, [&] { return std::string(subject); },
        [&](std::string& s) {
          std::unique_ptr<char[]> copy(new char[s.size() + 1]);
          std::memcpy(copy.get(), s.data(), s.size() + 1);
          return copy;
        });
  }

#if LEXIWEFT_BENCH_HAVE_ABSL
  static void absl_replace(benchmark::State& state) {
    const std::string& subject = base(state);
    const absl::string_view pattern(Case->pattern.data(), Case->pattern.size());
    const absl::string_view replacement(Case->replacement.data(), Case->replacement.size());
    bench::measure(
        state, [&] { return std::string(subject); },
        [&](std::string& s) {
          s = absl::StrReplaceAll(s, {{pattern, replacement}});
        });
  }
#endif

#if LEXIWEFT_BENCH_HAVE_BOOST
  static void boost_replace(benchmark::State& state) {
    const std::string& subject = base(state);
    const std::string pattern(Case->pattern);
    const std::string replacement(Case->replacement);
    bench::measure(
        state, [&] { return std::string(subject); },
        [&](std::string& s) { s = boost::algorithm::replace_all_copy(s, pattern, replacement); });
  }
#endif
};

using index_hit = searches<true>;
using index_miss = searches<false>;
using split_one_byte = splits<&comma>;
using split_multi_byte = splits<&long_delimiter>;
using gsub_growing = replacements<&growing>;
using gsub_same = replacements<&same_length>;
using gsub_shrinking = replacements<&shrinking>;

}  // namespace

#define LEXIWEFT_SEARCH_BENCHMARKS(name, sides)                                 \
  BENCHMARK(sides::lexiweft)->Name(name "/lexiweft")->Apply(at_pattern_sizes);  \
  BENCHMARK(sides::std_find)->Name(name "/std")->Apply(at_pattern_sizes);       \
  BENCHMARK(sides::strstr_find)->Name(name "/strstr")->Apply(at_pattern_sizes); \
  BENCHMARK(sides::limit)->Name(name "/limit")->Apply(at_pattern_sizes)

LEXIWEFT_SEARCH_BENCHMARKS("index", index_hit);
LEXIWEFT_SEARCH_BENCHMARKS("index_miss", index_miss);
BENCHMARK(index_hit::same_lexiweft)->Name("same_text_index/lexiweft")->Arg(64);
BENCHMARK(index_hit::same_std)->Name("same_text_index/std")->Arg(64);
BENCHMARK(index_hit::same_strstr)->Name("same_text_index/strstr")->Arg(64);
#if defined(__GLIBC__)
BENCHMARK(index_hit::memmem_find)->Name("index/memmem")->Apply(at_pattern_sizes);
BENCHMARK(index_miss::memmem_find)->Name("index_miss/memmem")->Apply(at_pattern_sizes);
#endif

#define LEXIWEFT_SPLIT_BENCHMARKS(name, sides)                                 \
  BENCHMARK(sides::lexiweft)->Name(name "/lexiweft")->Apply(at_pattern_sizes); \
  BENCHMARK(sides::std_find)->Name(name "/std")->Apply(at_pattern_sizes)

LEXIWEFT_SPLIT_BENCHMARKS("split", split_one_byte);
LEXIWEFT_SPLIT_BENCHMARKS("split_multi", split_multi_byte);
// The owning split into a std::vector, beside the same peers as the array.
BENCHMARK(split_one_byte::lexiweft_owned)->Name("split_owned/lexiweft")->Apply(at_pattern_sizes);
BENCHMARK(split_one_byte::std_find)->Name("split_owned/std")->Apply(at_pattern_sizes);

#define LEXIWEFT_GSUB_BENCHMARKS(name, sides)                                  \
  BENCHMARK(sides::lexiweft)->Name(name "/lexiweft")->Apply(at_pattern_sizes); \
  BENCHMARK(sides::std_loop)->Name(name "/std")->Apply(at_pattern_sizes);      \
  BENCHMARK(sides::limit)->Name(name "/limit")->Apply(at_pattern_sizes)

LEXIWEFT_GSUB_BENCHMARKS("gsub", gsub_growing);
LEXIWEFT_GSUB_BENCHMARKS("gsub_same", gsub_same);
LEXIWEFT_GSUB_BENCHMARKS("gsub_shrink", gsub_shrinking);

#if LEXIWEFT_BENCH_HAVE_ABSL
BENCHMARK(index_hit::absl_find)->Name("index/absl")->Apply(at_pattern_sizes);
BENCHMARK(index_miss::absl_find)->Name("index_miss/absl")->Apply(at_pattern_sizes);
BENCHMARK(split_one_byte::absl_split)->Name("split/absl")->Apply(at_pattern_sizes);
BENCHMARK(split_multi_byte::absl_split)->Name("split_multi/absl")->Apply(at_pattern_sizes);
BENCHMARK(split_one_byte::absl_split)->Name("split_owned/absl")->Apply(at_pattern_sizes);
BENCHMARK(gsub_growing::absl_replace)->Name("gsub/absl")->Apply(at_pattern_sizes);
BENCHMARK(gsub_same::absl_replace)->Name("gsub_same/absl")->Apply(at_pattern_sizes);
BENCHMARK(gsub_shrinking::absl_replace)->Name("gsub_shrink/absl")->Apply(at_pattern_sizes);
#endif

#if LEXIWEFT_BENCH_HAVE_BOOST
BENCHMARK(index_hit::boost_find)->Name("index/boost")->Apply(at_pattern_sizes);
BENCHMARK(index_miss::boost_find)->Name("index_miss/boost")->Apply(at_pattern_sizes);
BENCHMARK(split_one_byte::boost_split)->Name("split/boost")->Apply(at_pattern_sizes);
BENCHMARK(split_multi_byte::boost_split)->Name("split_multi/boost")->Apply(at_pattern_sizes);
BENCHMARK(split_one_byte::boost_split)->Name("split_owned/boost")->Apply(at_pattern_sizes);
BENCHMARK(gsub_growing::boost_replace)->Name("gsub/boost")->Apply(at_pattern_sizes);
BENCHMARK(gsub_same::boost_replace)->Name("gsub_same/boost")->Apply(at_pattern_sizes);
BENCHMARK(gsub_shrinking::boost_replace)->Name("gsub_shrink/boost")->Apply(at_pattern_sizes);
#endif

BENCHMARK(adversarial_index<run_then_other>)
    ->Name("growth_index_run/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(adversarial_index<periodic_with_a_break>)
    ->Name("growth_index_break/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(adversarial_index<periodic_pattern>)
    ->Name("growth_index_periodic/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(split_one_byte::lexiweft)->Name("growth_split/lexiweft")->Apply(bench::at_growth_sizes);
BENCHMARK(split_one_byte::std_find)->Name("growth_split/std")->Apply(bench::at_growth_sizes);
BENCHMARK(gsub_growing::lexiweft)->Name("growth_gsub/lexiweft")->Apply(bench::at_growth_sizes);
BENCHMARK(gsub_growing::std_loop)->Name("growth_gsub/std")->Apply(bench::at_growth_sizes);
