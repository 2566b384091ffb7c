// SPDX-License-Identifier: MIT
// What the benchmark binary was built with and runs on.

#ifndef LEXIWEFT_BENCH_VERSIONS_HPP
#define LEXIWEFT_BENCH_VERSIONS_HPP

#include <string>
#include <utility>
#include <vector>

namespace bench {

// Pairs of a name ("compiler", "abseil", "glibc", ...) and a version, for
// the compiler, the C and C++ standard libraries, this library and the
// peers built in; a peer that is not built in is named with "not built".
std::vector<std::pair<std::string, std::string>> versions();

}  // namespace bench

#endif  // LEXIWEFT_BENCH_VERSIONS_HPP
