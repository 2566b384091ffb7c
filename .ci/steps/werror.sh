# SPDX-License-Identifier: MIT
# Optimised builds with warnings as errors, g++ and clang, and their tests.
# The clang build's compile commands serve the clang-tidy step.
set -euo pipefail
source .ci/lib.sh
for compiler in g++ clang++; do
  cmake -S . -B "build-werror-$compiler" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=Release -DLEXIWEFT_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  cmake --build "build-werror-$compiler" -j "$(nproc)"
  ctest_must_run "build-werror-$compiler"
done
