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
if ! grep -q 'big endian' <<<"$(readelf -h "$build/tests/lexiweft-tests")"; then
  echo "$build/tests/lexiweft-tests is not a big-endian program" >&2
  exit 1
fi
ctest_must_run "$build" -j "$(nproc)"
