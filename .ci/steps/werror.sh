# SPDX-License-Identifier: MIT
# Optimised builds with warnings as errors, g++ and clang, in each language
# version the library supports, and their tests. The benchmarks join the
# C++17 builds only, to keep the step short. The clang C++17 build's compile
# commands serve the clang-tidy step.
set -euo pipefail
source .ci/lib.sh
for standard in 17 20 23; do
  for compiler in g++ clang++; do
    build="build-werror-$compiler-c++$standard"
    benchmarks=OFF
    [[ $standard == 17 ]] && benchmarks=ON
    echo "-- $compiler, C++$standard"
    werror_build "$build" "$compiler" "$standard" -DLEXIWEFT_BUILD_BENCHMARKS="$benchmarks"
    ctest_must_run "$build" -j "$(nproc)"
  done
done
