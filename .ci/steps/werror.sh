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
    # CMake spells C++23 as the compiler does: c++2b for clang 14.
    cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$compiler" \
      -DCMAKE_CXX_STANDARD="$standard" -DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_CXX_EXTENSIONS=OFF \
      -DCMAKE_BUILD_TYPE=Release -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_BENCHMARKS="$benchmarks" \
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    cmake --build "$build" -j "$(nproc)"
    flag="-std=c\+\+$standard"
    [[ $standard == 23 ]] && flag="-std=c\+\+(23|2b)"
    if grep '"command"' "$build/compile_commands.json" | grep -v -E -- "$flag( |$)" >/dev/null; then
      echo "$build compiled something without -std=c++$standard" >&2
      exit 1
    fi
    ctest_must_run "$build" -j "$(nproc)"
  done
done
