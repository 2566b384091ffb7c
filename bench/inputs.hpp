// SPDX-License-Identifier: MIT
// The texts the benchmarks work on. They are generated from a fixed seed,
// so every run, and every side of every comparison, see the same bytes.
// Each text is made once and kept, so that the benchmarks of many MiB do not
// spend their set-up time making it again.

#ifndef LEXIWEFT_BENCH_INPUTS_HPP
#define LEXIWEFT_BENCH_INPUTS_HPP

#include <cstddef>
#include <map>
#include <string>

namespace bench {

// `length` bytes of words of 2 to 12 mixed-case letters, each followed by
// `separator`. The text lives as long as the program.
const std::string& words(std::size_t length, char separator);

// Prose-like text: words separated by spaces.
inline const std::string& prose(std::size_t length) { return words(length, ' '); }

// Comma-separated fields, as split and gsub see them.
inline const std::string& fields(std::size_t length) { return words(length, ','); }

// The input that `make(n)` gives for size n, made once per size and kept in
// `cache`: 16 MiB of text takes longer to generate than to search many
// times over.
template <class Make>
const std::string& cached(std::map<std::size_t, std::string>& cache, std::size_t n, Make make) {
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
