# SPDX-License-Identifier: MIT
# Big-endian: the library and its tests cross-compiled for s390x, with
# warnings as errors, and run under qemu-user. The demonstration is left
# out: its key reader's tests interrupt a blocking read with a signal,
# which qemu-user does not deliver as the kernel does.
set -euo pipefail
source .ci/lib.sh
need_packages g++-s390x-linux-gnu qemu-user googletest
build=build-s390x
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x-linux-gnu.cmake \
  -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_DEMO=OFF -DLEXIWEFT_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j "$(nproc)"
programs_are "a big-endian program" -h 'big endian' "$build/tests/lexiweft-tests"
ctest_must_run "$build" -j "$(nproc)"
