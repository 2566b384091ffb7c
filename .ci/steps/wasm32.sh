# SPDX-License-Identifier: MIT
# WebAssembly, wasm32 under WASI preview 1: the library and its tests built
# by clang 22 without exceptions, with warnings as errors, and run by
# Node.js's WASI. GoogleTest is built for the target from Debian's sources,
# without threads or exceptions. The searcher's SIMD128 blocks are what the
# build uses (the native search tests), and its portable blocks are tested
# beside them; both are shown to be in their programs.
#
# Left out, as tests/CMakeLists.txt says: the tests of threads (WASI has
# none), of the demonstration (a terminal program, not built here), of
# allocation failure (which is reported by an exception), of plugins (no
# loading of a module at run time) and the replay of the fuzz corpus (a
# WASI program is given no files); a test that checks that something
# throws is reported as skipped at that check.
set -euo pipefail
source .ci/lib.sh
need_packages clang-22 lld-22 wasi-libc libc++-22-dev-wasm32 libclang-rt-22-dev-wasm32 nodejs \
  googletest
build=build-wasm32
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasm32-wasi.cmake \
  -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_DEMO=OFF -DLEXIWEFT_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j "$(nproc)"

# A WebAssembly module starts with "\0asm"; the name section, which the
# linker writes, shows which blocks each search test program holds.
for program in "$build"/tests/*.wasm; do
  if [[ $(head -c 4 "$program" | od -An -c | tr -d ' ') != '\0asm' ]]; then
    echo "$program is not a WebAssembly module" >&2
    exit 1
  fi
done
holds() { grep -q -a -F "$2" "$1"; }
if ! holds "$build/tests/lexiweft-search-tests-native.wasm" filter_wasm_simd128 ||
  holds "$build/tests/lexiweft-search-tests-portable.wasm" filter_wasm_simd128; then
  echo "the native search tests do not test the SIMD128 blocks, or the portable ones do" >&2
  exit 1
fi
ctest_must_run "$build" -j "$(nproc)"
