// SPDX-License-Identifier: MIT
// Building strings: from many 16-byte pieces with string_builder (and, to
// show what it costs, with +=, which gives the string an exactly sized new
// buffer every time), from a few parts with concat, and from 1,000 pieces
// with join.

#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "inputs.hpp"
#include "lexiweft/string.hpp"
#include "limits.hpp"
#include "measure.hpp"
#include "std_ways.hpp"

#if LEXIWEFT_BENCH_HAVE_ABSL
#include <absl/strings/str_cat.h>
#include <absl/strings/str_join.h>
#endif
#if LEXIWEFT_BENCH_HAVE_BOOST
#include <boost/algorithm/string/join.hpp>
#endif

namespace {

// n bytes of prose cut into texts of 16 bytes, each with its own NUL, as a
// program appends words or fields it has read.
class sixteen_byte_pieces {
 public:
  // Takes n / 16 pieces and drops any remainder: n = 100 gives 6 pieces and 96 bytes.
  explicit sixteen_byte_pieces(std::size_t n) {
    const std::string& text = bench::prose(n);
    const std::size_t count = n / piece_length;
    // Slots are 17 bytes wide and start out filled with NUL. The full size is set before the loop
    // takes any address; a later resize could move the buffer and leave the pointers in texts_
    // dangling.
    storage_.resize(count * (piece_length + 1), '\0');
    for (std::size_t i = 0; i < count; ++i) {
      // std::string::copy writes 16 bytes and adds no NUL, so the slot's 17th byte keeps the one
      // from resize. Piece 2 is read from text position 32 and stored at position 34.
      text.copy(&storage_[i * (piece_length + 1)], piece_length, i * piece_length);
      texts_.push_back(&storage_[i * (piece_length + 1)]);
    }
  }

  [[nodiscard]] const std::vector<const char*>& texts() const noexcept { return texts_; }

 private:
  static constexpr std::size_t piece_length = 16;
  std::string storage_;
  // Pointers into storage_, valid only while this object lives and its storage_ is left unresized.
  // A copy of the object would still point into the source's storage_, so the benchmarks construct
  // it in place and borrow from it.
  std::vector<const char*> texts_;
};

// The pieces are cut before measure is called; the lambda holds the builder's construction, every
// append and the final str().
void build_builder_lexiweft(benchmark::State& state) {
  const sixteen_byte_pieces pieces(bench::size_of(state));
  bench::measure(state, [&] {
    lexiweft::string_builder builder;
    for (const char* piece : pieces.texts()) {
      // The piece arrives as a bare pointer, so its length is not handed over. The std and abseil
      // loops get the same pointers, which keeps the sides comparable.
      builder += piece;
    }
    return builder.str();
  });
}

// Building by += alone: every append makes an exactly sized buffer, so the
// time is quadratic in the length. This is what string_builder is for.
void build_append_lexiweft(benchmark::State& state) {
  const sixteen_byte_pieces pieces(bench::size_of(state));
  bench::measure(state, [&] {
    lexiweft::string built;
    for (const char* piece : pieces.texts()) {
      // Append k writes the whole 16 * k bytes built so far. For n = 1,024 that is 64 appends and
      // 16 * (1 + 2 + ... + 64) = 33,280 bytes written for a result of 1,024.
      built += piece;
    }
    return built;
  });
}

// Calls no reserve, so the regrowth of std::string is part of the work. It is registered as the
// std side of both the builder rows and the += rows.
void build_std(benchmark::State& state) {
  const sixteen_byte_pieces pieces(bench::size_of(state));
  bench::measure(state, [&] {
    std::string built;
    for (const char* piece : pieces.texts()) {
      built += piece;
    }
    return built;
  });
}

#if LEXIWEFT_BENCH_HAVE_ABSL
void build_absl(benchmark::State& state) {
  const sixteen_byte_pieces pieces(bench::size_of(state));
  bench::measure(state, [&] {
    std::string built;
    for (const char* piece : pieces.texts()) {
      // StrAppend takes the pointer as a text and finds its length itself, as += does in
      // build_std.
      absl::StrAppend(&built, piece);
    }
    return built;
  });
}
#endif

// The bench:: prefix is needed: inside this function the plain name finds the one-argument wrapper
// itself. The limit counts n bytes, which equals what the builds write only when n is a multiple
// of 16.
void copy_limit(benchmark::State& state) { bench::copy_limit(state, bench::size_of(state)); }

// A few parts of about equal length that add up to n bytes: strings, a
// text, a character and a view, as a program puts a line together.
struct concat_parts {
  // The second and third parts start one and two bytes into the prose and ask for that much more,
  // so all three come out n / 4 long: for n = 1,024, 256 bytes each from 256, 257 and 258 bytes of
  // prose.
  explicit concat_parts(std::size_t n)
      : part_length(n / 4),
        first(bench::prose(part_length)),
        second(bench::prose(part_length + 1).substr(1)),
        third(bench::prose(part_length + 2).substr(2)) {}

  // Must stay the first member: members are initialised in declaration order, and the three
  // strings below read it.
  std::size_t part_length;
  std::string first;
  std::string second;
  std::string third;
};

// Conversion to lexiweft strings happens outside the lambda. The middle part stays a bare text, so
// the three parts together make 3 * (n / 4) bytes, 768 for n = 1,024.
void concat3_lexiweft(benchmark::State& state) {
  const concat_parts parts(bench::size_of(state));
  const lexiweft::string first(parts.first.c_str());
  const lexiweft::string third(parts.third.c_str());
  const char* second = parts.second.c_str();
  bench::measure(state, [&] { return lexiweft::concat(first, second, third); });
}

void concat3_std(benchmark::State& state) {
  const concat_parts parts(bench::size_of(state));
  const char* second = parts.second.c_str();
  bench::measure(state, [&] {
    // Measured inside the lambda because concat is also given this part without a length. With the
    // sum known, one reserve covers all three appends and the string need not regrow.
    const std::size_t second_length = std::strlen(second);
    std::string result;
    result.reserve(parts.first.size() + second_length + parts.third.size());
    result.append(parts.first).append(second, second_length).append(parts.third);
    return result;
  });
}

void concat5_lexiweft(benchmark::State& state) {
  const concat_parts parts(bench::size_of(state));
  const lexiweft::string first(parts.first.c_str());
  const lexiweft::string third(parts.third.c_str());
  const char* second = parts.second.c_str();
  // Views the same bytes as the first part, so parts must outlive the measurement. With the colon
  // the result is 4 * (n / 4) + 1 bytes.
  const std::string_view fourth(parts.first);
  bench::measure(state, [&] { return lexiweft::concat(first, second, ':', third, fourth); });
}

void concat5_std(benchmark::State& state) {
  const concat_parts parts(bench::size_of(state));
  const char* second = parts.second.c_str();
  const std::string_view fourth(parts.first);
  bench::measure(state, [&] {
    const std::size_t second_length = std::strlen(second);
    std::string result;
    // The 1 is the colon; without it the reserved room would be one byte short and the last append
    // could regrow the string.
    result.reserve(parts.first.size() + second_length + 1 + parts.third.size() + fourth.size());
    result.append(parts.first).append(second, second_length).append(1, ':');
    result.append(parts.third).append(fourth);
    return result;
  });
}

#if LEXIWEFT_BENCH_HAVE_ABSL
void concat3_absl(benchmark::State& state) {
  const concat_parts parts(bench::size_of(state));
  const char* second = parts.second.c_str();
  bench::measure(state, [&] { return absl::StrCat(parts.first, second, parts.third); });
}

void concat5_absl(benchmark::State& state) {
  const concat_parts parts(bench::size_of(state));
  const char* second = parts.second.c_str();
  const absl::string_view fourth(parts.first);
  // The separator is the text ":" and not the character ':', since StrCat does not accept a plain
  // char.
  bench::measure(state,
                 [&] { return absl::StrCat(parts.first, second, ":", parts.third, fourth); });
}
#endif

// The bytes that concat writes: three or five parts.
void concat3_limit(benchmark::State& state) {
  // Divides before multiplying, to match the rounding of part_length: n = 1,026 gives 3 * 256 =
  // 768, not 769.
  bench::copy_limit(state, 3 * (bench::size_of(state) / 4));
}

void concat5_limit(benchmark::State& state) {
  // Four texts, the first one's bytes counted twice, plus the one-byte separator: 1,025 for n =
  // 1,024.
  bench::copy_limit(state, 4 * (bench::size_of(state) / 4) + 1);
}

// 1,000 pieces of equal length and a one-byte separator, n bytes in all:
// the elements that split gives, joined back.
constexpr std::size_t joined_pieces = 1000;

std::vector<std::string> join_elements(std::size_t n) {
  // One byte of each share of n / 1,000 is left for the separator: n = 9,216 gives 8-byte pieces.
  // n must be at least 1,000, as the unsigned subtraction would wrap below that; from 1,000 to
  // 1,999 the pieces are empty.
  const std::size_t length = n / joined_pieces - 1;
  const std::string& text = bench::prose(n);
  std::vector<std::string> pieces;
  pieces.reserve(joined_pieces);
  for (std::size_t i = 0; i < joined_pieces; ++i) {
    // Pieces are taken back to back from the prose, without gaps; the last one ends at 1,000 *
    // length, which is below n.
    pieces.push_back(text.substr(i * length, length));
  }
  return pieces;
}

void join_pieces_lexiweft(benchmark::State& state) {
  const std::vector<std::string> elements = join_elements(bench::size_of(state));
  std::vector<lexiweft::string> pieces;
  pieces.reserve(elements.size());
  for (const std::string& element : elements) {
    pieces.emplace_back(element.c_str());
  }
  bench::measure(state, [&] { return lexiweft::join(pieces.begin(), pieces.end(), ':'); });
}

// Also registered for the join_short and join_short_iterators rows, where only the size differs.
void join_pieces_std(benchmark::State& state) {
  const std::vector<std::string> pieces = join_elements(bench::size_of(state));
  bench::measure(state, [&] { return bench::joined(pieces, ":"); });
}

#if LEXIWEFT_BENCH_HAVE_ABSL
void join_pieces_absl(benchmark::State& state) {
  const std::vector<std::string> pieces = join_elements(bench::size_of(state));
  bench::measure(state, [&] { return absl::StrJoin(pieces, ":"); });
}
#endif

#if LEXIWEFT_BENCH_HAVE_BOOST
void join_pieces_boost(benchmark::State& state) {
  const std::vector<std::string> pieces = join_elements(bench::size_of(state));
  bench::measure(state, [&] { return boost::algorithm::join(pieces, ":"); });
}
#endif

void join_pieces_limit(benchmark::State& state) {
  const std::size_t n = bench::size_of(state);
  // Each piece with its separator takes n / 1,000 bytes, and the last piece has no separator: n =
  // 9,216 gives 1,000 * 9 - 1 = 8,999.
  bench::copy_limit(state, joined_pieces * (n / joined_pieces) - 1);
}

// 1,000 pieces of 8 bytes in a vector of strings, joined as the vector and
// as its iterators: a C++17 build recognises vector iterators by their type.
constexpr std::size_t short_pieces_size = 9 << 10;

std::vector<lexiweft::string> lexiweft_pieces(std::size_t n) {
  std::vector<lexiweft::string> pieces;
  pieces.reserve(joined_pieces);
  // The temporary vector lives until the loop ends, and each element is copied into a lexiweft
  // string, so nothing returned refers to it.
  for (const std::string& element : join_elements(n)) {
    pieces.emplace_back(element.c_str());
  }
  return pieces;
}

void join_short_lexiweft(benchmark::State& state) {
  const std::vector<lexiweft::string> pieces = lexiweft_pieces(bench::size_of(state));
  bench::measure(state, [&] { return lexiweft::join(pieces, ':'); });
}

void join_short_iterators_lexiweft(benchmark::State& state) {
  const std::vector<lexiweft::string> pieces = lexiweft_pieces(bench::size_of(state));
  bench::measure(state, [&] { return lexiweft::join(pieces.begin(), pieces.end(), ':'); });
}

// The argument is the nominal size n = 9,216, from which join_elements derives the 8-byte pieces;
// the joined text itself is shorter.
void at_short_pieces_size(benchmark::internal::Benchmark* b) { b->Arg(short_pieces_size); }

// The same 1,000 pieces of 8 bytes held as lexiweft strings, as views and
// as std::strings, joined with a one-byte and a two-byte separator.
constexpr std::string_view colon = ":";
// Both separators are passed to the joins template by address: a C++17 template parameter cannot
// be a string_view, but it can point to a constant with static storage such as these.
constexpr std::string_view comma_space = ", ";

// Declared without a body, so an element type needs its own specialisation below before joins can
// use it.
template <class Element>
std::vector<Element> short_elements(std::size_t n);

template <>
std::vector<lexiweft::string> short_elements<lexiweft::string>(std::size_t n) {
  return lexiweft_pieces(n);
}

template <>
std::vector<std::string> short_elements<std::string>(std::size_t n) {
  return join_elements(n);
}

template <>
std::vector<std::string_view> short_elements<std::string_view>(std::size_t n) {
  // Views of the pieces that live as long as the program.
  static std::map<std::size_t, std::vector<std::string>> kept;
  const std::vector<std::string>& strings = bench::cached(kept, n, join_elements);
  // The views refer to the kept strings and copy no characters. Were those strings local to the
  // call, every returned view would dangle.
  return {strings.begin(), strings.end()};
}

template <class Element, const std::string_view* Separator>
struct joins {
  static void lexiweft(benchmark::State& state) {
    const std::vector<Element> pieces = short_elements<Element>(bench::size_of(state));
    // Decided at compile time: a one-byte separator goes to join as a char, a longer one as a
    // view, so the colon and comma rows exercise different argument types.
    if constexpr (Separator->size() == 1) {
      const char separator = Separator->front();
      // Although the enclosing function is also called lexiweft, a name in front of :: is looked
      // up only among namespaces and types, so it still means the library.
      bench::measure(state, [&] { return lexiweft::join(pieces, separator); });
    } else {
      bench::measure(state, [&] { return lexiweft::join(pieces, *Separator); });
    }
  }

  // Joins std::strings whatever Element is, so rows that share a separator share the same std
  // work.
  static void std_loop(benchmark::State& state) {
    const std::vector<std::string> pieces = join_elements(bench::size_of(state));
    bench::measure(state, [&] { return bench::joined(pieces, *Separator); });
  }

#if LEXIWEFT_BENCH_HAVE_ABSL
  // abseil's join of the same kind of element; a vector of std::strings
  // for lexiweft's strings.
  static void absl_join(benchmark::State& state) {
    const absl::string_view separator(Separator->data(), Separator->size());
    // In the view case these strings own the bytes that pieces refers to, so they must stay alive
    // through the measurement.
    const std::vector<std::string> strings = join_elements(bench::size_of(state));
    if constexpr (std::is_same_v<Element, std::string_view>) {
      // This abseil's views are a type of its own.
      const std::vector<absl::string_view> pieces(strings.begin(), strings.end());
      bench::measure(state, [&] { return absl::StrJoin(pieces, separator); });
    } else {
      bench::measure(state, [&] { return absl::StrJoin(strings, separator); });
    }
  }
#endif

  static void limit(benchmark::State& state) {
    const std::size_t n = bench::size_of(state);
    // Adds the pieces and the 999 separators between them. At n = 9,216 a colon gives 8,000 + 999
    // = 8,999 bytes and a comma with a space gives 8,000 + 1,998 = 9,998.
    bench::copy_limit(
        state, joined_pieces * (n / joined_pieces - 1) + (joined_pieces - 1) * Separator->size());
  }
};

using join_strings_colon = joins<lexiweft::string, &colon>;
using join_strings_comma = joins<lexiweft::string, &comma_space>;
using join_views_colon = joins<std::string_view, &colon>;
using join_views_comma = joins<std::string_view, &comma_space>;
using join_std_colon = joins<std::string, &colon>;
using join_std_comma = joins<std::string, &comma_space>;

// Enough for 1,000 pieces of a few bytes and more.
void at_join_sizes(benchmark::internal::Benchmark* b) { b->Arg(4 << 10)->Arg(256 << 10); }

}  // namespace

BENCHMARK(build_builder_lexiweft)->Name("build_builder/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(build_std)->Name("build_builder/std")->Apply(bench::at_compared_sizes);
BENCHMARK(copy_limit)->Name("build_builder/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(build_append_lexiweft)->Name("build_append/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(build_std)->Name("build_append/std")->Apply(bench::at_compared_sizes);
BENCHMARK(concat3_lexiweft)->Name("concat3/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(concat3_std)->Name("concat3/std")->Apply(bench::at_compared_sizes);
BENCHMARK(concat3_limit)->Name("concat3/limit")->Apply(bench::at_compared_sizes);
BENCHMARK(concat5_lexiweft)->Name("concat5/lexiweft")->Apply(bench::at_compared_sizes);
BENCHMARK(concat5_std)->Name("concat5/std")->Apply(bench::at_compared_sizes);
BENCHMARK(concat5_limit)->Name("concat5/limit")->Apply(bench::at_compared_sizes);
// The sizes 4,096 and 262,144 give pieces of 3 and 261 bytes.
BENCHMARK(join_pieces_lexiweft)->Name("join_pieces/lexiweft")->Apply(at_join_sizes);
BENCHMARK(join_pieces_std)->Name("join_pieces/std")->Apply(at_join_sizes);
BENCHMARK(join_pieces_limit)->Name("join_pieces/limit")->Apply(at_join_sizes);
BENCHMARK(join_short_lexiweft)->Name("join_short/lexiweft")->Apply(at_short_pieces_size);
BENCHMARK(join_pieces_std)->Name("join_short/std")->Apply(at_short_pieces_size);
BENCHMARK(join_pieces_limit)->Name("join_short/limit")->Apply(at_short_pieces_size);
BENCHMARK(join_short_iterators_lexiweft)
    ->Name("join_short_iterators/lexiweft")
    ->Apply(at_short_pieces_size);
BENCHMARK(join_pieces_std)->Name("join_short_iterators/std")->Apply(at_short_pieces_size);
BENCHMARK(join_pieces_limit)->Name("join_short_iterators/limit")->Apply(at_short_pieces_size);

// The name must be a string literal, because the suffix is joined to it by literal concatenation.
// The second argument must be an alias: the comma in joins<A, B> would split it into two macro
// arguments. The last line has no semicolon, so the caller supplies it.
#define LEXIWEFT_JOIN_BENCHMARKS(name, sides)                                      \
  BENCHMARK(sides::lexiweft)->Name(name "/lexiweft")->Apply(at_short_pieces_size); \
  BENCHMARK(sides::std_loop)->Name(name "/std")->Apply(at_short_pieces_size);      \
  BENCHMARK(sides::limit)->Name(name "/limit")->Apply(at_short_pieces_size)
#if LEXIWEFT_BENCH_HAVE_ABSL
#define LEXIWEFT_JOIN_ABSL(name, sides) \
  BENCHMARK(sides::absl_join)->Name(name "/absl")->Apply(at_short_pieces_size)
#else
// Expands to a harmless declaration, so the semicolon after each use still ends something when
// abseil is absent.
#define LEXIWEFT_JOIN_ABSL(name, sides) static_assert(true)
#endif

// join_short is the vector of lexiweft strings with ':'; these rows are
// the other separator and the other kinds of element.
LEXIWEFT_JOIN_BENCHMARKS("join_short_comma", join_strings_comma);
// Runs the std::string branch of absl_join, the same work as the join_std_strings_comma row.
LEXIWEFT_JOIN_ABSL("join_short_comma", join_strings_comma);
LEXIWEFT_JOIN_BENCHMARKS("join_views", join_views_colon);
LEXIWEFT_JOIN_ABSL("join_views", join_views_colon);
LEXIWEFT_JOIN_BENCHMARKS("join_views_comma", join_views_comma);
LEXIWEFT_JOIN_ABSL("join_views_comma", join_views_comma);
LEXIWEFT_JOIN_BENCHMARKS("join_std_strings", join_std_colon);
LEXIWEFT_JOIN_ABSL("join_std_strings", join_std_colon);
LEXIWEFT_JOIN_BENCHMARKS("join_std_strings_comma", join_std_comma);
LEXIWEFT_JOIN_ABSL("join_std_strings_comma", join_std_comma);

#if LEXIWEFT_BENCH_HAVE_ABSL
BENCHMARK(build_absl)->Name("build_builder/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(concat3_absl)->Name("concat3/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(concat5_absl)->Name("concat5/absl")->Apply(bench::at_compared_sizes);
BENCHMARK(join_pieces_absl)->Name("join_pieces/absl")->Apply(at_join_sizes);
BENCHMARK(join_pieces_absl)->Name("join_short/absl")->Apply(at_short_pieces_size);
BENCHMARK(join_pieces_absl)->Name("join_short_iterators/absl")->Apply(at_short_pieces_size);
#endif
#if LEXIWEFT_BENCH_HAVE_BOOST
BENCHMARK(join_pieces_boost)->Name("join_pieces/boost")->Apply(at_join_sizes);
BENCHMARK(join_pieces_boost)->Name("join_short/boost")->Apply(at_short_pieces_size);
BENCHMARK(join_pieces_boost)->Name("join_short_iterators/boost")->Apply(at_short_pieces_size);
#endif

// The growth rows run the same functions as above over another set of sizes; the distinct names
// keep the two sets apart in the results.
BENCHMARK(build_builder_lexiweft)
    ->Name("growth_build_builder/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(build_std)->Name("growth_build_builder/std")->Apply(bench::at_growth_sizes);
BENCHMARK(build_append_lexiweft)
    ->Name("growth_build_append/lexiweft")
    ->Apply(bench::at_growth_sizes);
BENCHMARK(build_std)->Name("growth_build_append/std")->Apply(bench::at_growth_sizes);
