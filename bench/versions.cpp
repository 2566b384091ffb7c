// SPDX-License-Identifier: MIT
#include "versions.hpp"

#include <string>

#include "lexiweft/string.hpp"

#if LEXIWEFT_BENCH_HAVE_ABSL
#include <absl/base/config.h>
#endif
#if LEXIWEFT_BENCH_HAVE_BOOST
#include <boost/version.hpp>
#endif
#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

namespace bench {

namespace {

// Collects name and version pairs describing the build. Most values are fixed by preprocessor
// macros when the file is compiled, while the glibc version is asked of the library at run time.
// Small helpers each turn one component into text, and versions() puts them in a fixed order.
std::string compiler() {
#if defined(__clang__)
  // Clang is tested first because it defines __GNUC__ as well and would otherwise be reported as
  // g++.
  return "clang " __clang_version__;
#elif defined(__GNUC__)
  return "g++ " __VERSION__;
#elif defined(_MSC_VER)
  return "MSVC " + std::to_string(_MSC_FULL_VER);
#else
  return "unknown";
#endif
}

std::string cxx_library() {
#if defined(_LIBCPP_VERSION)
  return "libc++ " + std::to_string(_LIBCPP_VERSION);
#elif defined(__GLIBCXX__)
  return "libstdc++ " + std::to_string(_GLIBCXX_RELEASE) + " (" + std::to_string(__GLIBCXX__) + ")";
#else
  return "unknown";
#endif
}

std::string c_library() {
#if defined(__GLIBC__)
  // This names the glibc the program is running on, which can be newer than the one it was built
  // with.
  return std::string("glibc ") + gnu_get_libc_version();
#else
  return "unknown";
#endif
}

std::string dotted(int major, int minor, int patch) {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> versions() {
  // BOOST_VERSION packs three numbers into one: 108300 gives 108300 / 100000 = 1, 1083 % 1000 = 83
  // and 108300 % 100 = 0, so "1.83.0".
  return {
    {"lexiweft", dotted(LEXIWEFT_VERSION_MAJOR, LEXIWEFT_VERSION_MINOR, LEXIWEFT_VERSION_PATCH)},
        {"compiler", compiler()}, {"c++ library", cxx_library()}, {"c library", c_library()},
#if LEXIWEFT_BENCH_HAVE_ABSL
        {"abseil", std::to_string(ABSL_LTS_RELEASE_VERSION) + "." +
                       std::to_string(ABSL_LTS_RELEASE_PATCH_LEVEL)},
#else
        {"abseil", "not built"},
#endif
#if LEXIWEFT_BENCH_HAVE_BOOST
        {"boost", dotted(BOOST_VERSION / 100000, BOOST_VERSION / 100 % 1000, BOOST_VERSION % 100)},
#else
        {"boost", "not built"},
#endif
#if defined(NDEBUG)
        {"assertions", "off"},
#else
        {"assertions", "on"},
#endif
  };
}

}  // namespace bench
