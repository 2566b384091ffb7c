# SPDX-License-Identifier: MIT
# Windows x86-64: the library cross-compiled with MinGW-w64, static and as a
# DLL, with warnings as errors, and the library's tests run under Wine
# against each. The DLL must export the public API and nothing else.
set -euo pipefail
source .ci/lib.sh
need_packages g++-mingw-w64-x86-64 wine wine64 googletest

# Fails unless every name the DLL exports is in namespace lexiweft, and
# none outside lexiweft::internal takes an internal type but the
# forwarders kept for programs built against 1.2
# (string/src/forwarders_1_2.names). The library's entry points in
# lexiweft::internal are exports like any other.
expect_public_exports() {
  local dll=$1 exports leaked
  exports=$(x86_64-w64-mingw32-objdump -p "$dll" |
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] //p' | c++filt)
  if [[ -z "$exports" ]]; then
    echo "$dll exports nothing" >&2
    return 1
  fi
  leaked=$(awk -v forwarders="$(grep -v '^#' string/src/forwarders_1_2.names)" '
    BEGIN { count = split(forwarders, forwarder, "\n") }
    {
      for (i = 1; i <= count; ++i) {
        if (index($0, forwarder[i]) == 1) next
      }
      if (!/^lexiweft::/ || (!/^lexiweft::internal::/ && /lexiweft::internal::/)) print
    }' <<<"$exports")
  if [[ -n "$leaked" ]]; then
    echo "$dll exports names outside the public API:" >&2
    echo "$leaked" >&2
    return 1
  fi
  echo "$dll: $(wc -l <<<"$exports") exported names, of the public API, its entry points and the 1.2 forwarders"
}

# Fails if a program or DLL in directory $1 imports a MinGW runtime DLL:
# each carries its own runtime, so that it runs where those are not.
expect_no_runtime_dlls() {
  local file runtime failed=0
  for file in "$1"/*.exe "$1"/*.dll; do
    runtime=$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p' |
      grep -Ei '^lib(stdc\+\+|gcc|winpthread)' || true)
    if [[ -n "$runtime" ]]; then
      echo "$file imports the MinGW runtime:" $runtime >&2
      failed=1
    fi
  done
  ((failed == 0)) && echo "$1: no program or DLL imports the MinGW runtime"
}

# A Wine prefix of this run's own, which the first configure makes.
export WINEPREFIX="$PWD/build-windows-wine"
say_how_wine_starts

# Wine starts its server and services with the first program and stops them
# a little after the last one ends. Programs started together while the
# server itself starts sometimes fail at once, without output, so the tests
# of each build run in one Wine session, started before them and ended
# after. The services write nowhere, or ctest would wait for them.
# A session starts only once the server of an earlier one has gone.
start_wine_session() {
  wineserver -w
  wineserver -p
  cmake/toolchains/wine-run.sh wineboot </dev/null >/dev/null 2>&1
}
end_wine_session() {
  wineserver -k 2>/dev/null || true
  wineserver -w
}
at_the_length_limit='LengthLimit|MaxLength'
work=$(mktemp -d)
trap 'end_wine_session; rm -rf "$work"' EXIT

# The demonstration is built in both linkages and started once, to show
# that it finds its library; windows-demo.sh runs its tests.
for linkage in static shared; do
  build=build-windows-$linkage
  shared=OFF
  [[ $linkage == shared ]] && shared=ON
  echo "-- $linkage library"
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
    -DBUILD_SHARED_LIBS=$shared -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_BENCHMARKS=OFF |
    tee "$work/configure.log"
  # The host's {fmt} cannot serve this target: a configure without one says
  # so, rather than asking for a package that is installed.
  if grep -q 'lexiweft/fmt.hpp need {fmt}' "$work/configure.log" &&
    ! grep -q 'not available for this target' "$work/configure.log"; then
    echo "the configure does not say that {fmt} is not available for Windows" >&2
    exit 1
  fi
  cmake --build "$build" -j "$(nproc)"
  expect_no_runtime_dlls "$build/bin"
  imports_dll=no
  imports=$(x86_64-w64-mingw32-objdump -p "$build/bin/lexiweft-tests.exe")
  grep -q 'DLL Name: liblexiweft.dll' <<<"$imports" && imports_dll=yes
  if [[ $linkage == shared ]]; then
    expect_public_exports "$build/bin/liblexiweft.dll"
    [[ $imports_dll == yes ]] || { echo "the tests do not use liblexiweft.dll" >&2; exit 1; }
  else
    [[ $imports_dll == no ]] || { echo "the static build's tests use a DLL" >&2; exit 1; }
  fi
  start_wine_session
  # Without input the demonstration shows its title page and ends.
  title=$(cmake/toolchains/wine-run.sh "$build/bin/lexiweft-demo.exe" </dev/null)
  grep -q 'Lexiweft Version' <<<"$title" || { echo "lexiweft-demo.exe did not start" >&2; exit 1; }
  # The tests at the length limit each fill gigabytes, which Wine takes
  # from the machine page by page: two at once beside other builds have
  # met the kernel's out-of-memory killer, so they run one at a time.
  ctest_must_run "$build" -j "$(nproc)" -E "$at_the_length_limit"
  ctest_must_run "$build" -R "$at_the_length_limit"
  end_wine_session
done
