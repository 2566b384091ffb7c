# SPDX-License-Identifier: MIT
# LLVM's standard library: clang with -stdlib=libc++, warnings as errors,
# the library, the demonstration and all their tests. GoogleTest is built
# from source for it. Debian's Google Benchmark and {fmt} are built for
# libstdc++ and cannot be linked here, so the benchmarks and the {fmt}
# tests are left out.
set -euo pipefail
source .ci/lib.sh
need_packages clang libc++-dev libc++abi-dev googletest
build=build-libcxx
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DCMAKE_BUILD_TYPE=Release -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_BENCHMARKS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_fmt=ON
cmake --build "$build" -j "$(nproc)"
programs_are "linked with libc++" -d 'NEEDED.*libc++' \
  "$build/tests/lexiweft-tests" "$build/demo/lexiweft-demo"
ctest_must_run "$build" -j "$(nproc)"
