# SPDX-License-Identifier: MIT
# 32-bit x86: the library, the demonstration and all their tests built with
# the i686 cross compiler, with warnings as errors, and run directly; the
# 32-bit C and C++ runtimes (libc6-i386, lib32stdc++6) let the x86-64
# kernel start them.
set -euo pipefail
source .ci/lib.sh
need_packages g++-i686-linux-gnu libc6-i386 lib32stdc++6 googletest
build=build-i686
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake \
  -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j "$(nproc)"
programs_are "a 32-bit program" -h 'ELF32' "$build/tests/lexiweft-tests" "$build/demo/lexiweft-demo"
ctest_must_run "$build" -j "$(nproc)"
