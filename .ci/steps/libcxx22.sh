# SPDX-License-Identifier: MIT
# The newest clang and libc++ that Debian packages here, 22, with warnings
# as errors as C++20, C++23 and C++26: the library, the demonstration and
# all their tests.
#
# libc++-22-dev conflicts with the libc++-dev (14) that the libc++ step
# installs, so it is not installed: its package and libc++abi-22-dev's are
# unpacked into build-libcxx22-root, and clang is pointed at the headers
# there. Its shared runtime is not libc++ 22's (the package depends on
# libc++1-19, and a program linked with it fails for want of
# std::__1::__hash_memory), so the programs link libc++ 22 statically, from
# the archives in the same packages, and are shown to need no libc++.so.
#
# Debian's {fmt} and Google Benchmark are built for libstdc++ and cannot be
# linked here: the {fmt} tests use {fmt}'s header-only form, which the
# build picks for libc++, and the benchmarks are left out.
set -euo pipefail
source .ci/lib.sh
need_packages clang-22 googletest libfmt-dev
root=$PWD/build-libcxx22-root
if [[ ! -f $root/usr/lib/x86_64-linux-gnu/libc++.a || ! -f $root/usr/lib/x86_64-linux-gnu/libc++abi.a ]]; then
  rm -rf "$root" "$root.debs"
  mkdir -p "$root.debs"
  (cd "$root.debs" && apt-get download libc++-22-dev libc++abi-22-dev)
  for deb in "$root.debs"/*.deb; do
    dpkg -x "$deb" "$root"
  done
fi
libs=$root/usr/lib/x86_64-linux-gnu
cxx_flags="-nostdinc++ -isystem $root/usr/lib/llvm-22/include/c++/v1"
# What CMake puts at the end of each C++ link, where the archives serve the
# objects before them.
runtime="-nostdlib++ -Wl,--start-group $libs/libc++.a $libs/libc++abi.a -Wl,--end-group -pthread"

# The headers are 22's: a program built as every test is prints their version.
probe=$root/version
printf '#include <cstdio>\nint main() { std::printf("%%d\\n", _LIBCPP_VERSION); }\n' >"$probe.cpp"
# shellcheck disable=SC2086 # the flags are words
clang++-22 $cxx_flags "$probe.cpp" -o "$probe" $runtime
version=$("$probe")
if [[ $version != 22* ]]; then
  echo "libc++ headers in $root are version $version, not 22" >&2
  exit 1
fi
echo "libc++ $version from $root, linked statically"

for standard in 20 23 26; do
  build=build-libcxx22-c++$standard
  echo "-- clang 22, libc++ 22, C++$standard"
  werror_build "$build" clang++-22 "$standard" -DLEXIWEFT_BUILD_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$cxx_flags" \
    -DCMAKE_CXX_STANDARD_LIBRARIES="$runtime"
  for program in "$build/tests/lexiweft-tests" "$build/tests/fmt/lexiweft-fmt-tests" \
    "$build/demo/lexiweft-demo"; do
    if readelf -d "$program" | grep -q 'NEEDED.*libc++'; then
      echo "$program needs a shared libc++, not the static libc++ 22" >&2
      exit 1
    fi
  done
  ctest_must_run "$build" -j "$(nproc)"
done
