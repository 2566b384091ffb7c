// SPDX-License-Identifier: MIT
// The texts the benchmarks work on. They are generated from a fixed seed,
// so every run, and every side of every comparison, see the same bytes.
// Each text is made once and kept, so that the benchmarks of many MiB do not
// spend their set-up time making it again.

#ifndef LEXIWEFT_BENCH_INPUTS_HPP
#define LEXIWEFT_BENCH_INPUTS_HPP

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lexiweft/string.hpp"

namespace bench {

// `length` bytes of words of 2 to 12 mixed-case letters, each followed by
// `separator`. The text lives as long as the program.
const std::string& words(std::size_t length, char separator);

// Prose-like text: words separated by spaces.
inline const std::string& prose(std::size_t length) { return words(length, ' '); }

// Comma-separated fields, as split and gsub see them.
inline const std::string& fields(std::size_t length) { return words(length, ','); }

// `length` bytes of lower-case words of 1 to 12 letters drawn with the
// letters' frequencies in English prose, each word followed by `separator`
// (cut short at the end). `seed` picks one text of many: the same seed,
// the same bytes.
std::string english(std::size_t length, std::string_view separator, std::uint32_t seed);

// How many distinct texts of `length` bytes a row takes its subjects from
// in turn, so that the branch predictor cannot learn one text's path: 512
// of the short ones, and from 4 KiB on enough to fill twice a core's L2
// cache of 1 MiB, at least 2.
inline std::size_t variety(std::size_t length) {
  constexpr std::size_t filled = std::size_t{2} << 20U;
  constexpr std::size_t most = 512;
  const std::size_t fit = filled / (length == 0 ? 1 : length);
  return fit > most ? most : fit < 2 ? 2 : fit;
}

// `variety(length)` texts of English words, from `english(length,
// separator, seed)` for seeds 1 on, made once and kept.
const std::vector<std::string>& english_texts(std::size_t length, std::string_view separator);

// A lexiweft::string of each of `texts`, in the same order, for the rows
// that give the library its own strings.
std::vector<lexiweft::string> lexiweft_copies(const std::vector<std::string>& texts);

// The elements of `all` one after another, from the first again after the
// last: what a row that varies its subject takes for each call.
template <class T>
class in_turn {
 public:
  explicit in_turn(const std::vector<T>& all) noexcept : all_(all) {}

  const T& operator()() noexcept {
    const T& taken = all_[next_];
    next_ = next_ + 1 == all_.size() ? 0 : next_ + 1;
    return taken;
  }

 private:
  const std::vector<T>& all_;
  std::size_t next_ = 0;
};

// The input that `make(n)` gives for size n, made once per size and kept in
// `cache`: 16 MiB of text takes longer to generate than to search many
// times over.
template <class Value, class Make>
const Value& cached(std::map<std::size_t, Value>& cache, std::size_t n, Make make) {
  auto found = cache.find(n);
  if (found == cache.end()) {
    found = cache.emplace(n, make(n)).first;
  }
  return found->second;
}

// A 16-byte text for the repetition benchmarks.
inline constexpr const char* unit = "0123456789abcdef";
inline constexpr std::size_t unit_length = 16;

// How many copies of `unit` make about `length` bytes.
inline int unit_copies(std::size_t length) { return static_cast<int>(length / unit_length); }

}  // namespace bench

#endif  // LEXIWEFT_BENCH_INPUTS_HPP
