# SPDX-License-Identifier: MIT
# The flags that distributions build their packages with, one build for
# each, as C++17 unless said, with warnings as errors, and the whole suite
# run on each:
#   -D_GLIBCXX_ASSERTIONS       g++, as C++17, C++20 and C++23: libstdc++'s
#                               checks of indexes and ranges
#   -g -O2 -D_FORTIFY_SOURCE=3  g++, as the distributions that turn it on by
#                               default build: checked buffer sizes, and the
#                               results of calls such as write that must not
#                               be ignored; with debug information, which
#                               the memcheck test must be able to read
#   -fno-rtti                   g++ and clang
#   -march=x86-64-v3            g++: AVX2, BMI2 and FMA everywhere
# Each build costs minutes on two cores, so each flag is built with g++, the
# compiler of the distributions that set them, and -fno-rtti, which any
# project may set, with clang too; werror.sh holds both compilers to every
# warning in every language version.
set -euo pipefail
source .ci/lib.sh

# flags_build NAME COMPILER STANDARD FLAGS [CMAKE_ARGS...]
flags_build() {
  local name=$1 compiler=$2 standard=$3 flags=$4 start=$SECONDS
  shift 4
  local build=build-flags-$name-$compiler-c++$standard
  echo "-- $compiler, C++$standard, $flags"
  werror_build "$build" "$compiler" "$standard" -DCMAKE_CXX_FLAGS="$flags" \
    -DLEXIWEFT_BUILD_BENCHMARKS=OFF "$@"
  ctest_must_run "$build" -j "$(nproc)"
  echo "-- $compiler, C++$standard, $flags: passed in $((SECONDS - start)) s"
}

for standard in 17 20 23; do
  flags_build glibcxx-assertions g++ "$standard" -D_GLIBCXX_ASSERTIONS
done
# As a distribution builds: no build type of CMake's, the flags its own.
flags_build fortify g++ 17 "-g -O2 -D_FORTIFY_SOURCE=3" -DCMAKE_BUILD_TYPE=None
for compiler in g++ clang++; do
  flags_build no-rtti "$compiler" 17 -fno-rtti
done
# The programs must run here too: on a machine without AVX2 the build
# proves nothing, and says so.
if /lib64/ld-linux-x86-64.so.2 --help | grep -q 'x86-64-v3 (supported'; then
  flags_build x86-64-v3 g++ 17 -march=x86-64-v3
else
  echo "-- this machine cannot run x86-64-v3 programs: those builds are left out" >&2
fi
