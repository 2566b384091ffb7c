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
for program in tests/lexiweft-tests demo/lexiweft-demo; do
  if ! grep -q 'NEEDED.*libc++' <<<"$(readelf -d "$build/$program")"; then
    echo "$build/$program is not linked with libc++" >&2
    exit 1
  fi
done
ctest_must_run "$build" -j "$(nproc)"
