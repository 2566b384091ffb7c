#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs Lexiweft, once as a static and once as a shared library, into
# temporary prefixes and builds the program in this folder against it every
# way an adopting project would: find_package, pkg-config with a plain
# compiler command, add_subdirectory and FetchContent. Each build must print
# what main.cpp is expected to print. The shared library must export nothing
# that the public header does not declare.
#
# Run it from anywhere: tests/consumer/run.sh (CXX picks the compiler).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
header=$root/string/include/lexiweft/string.hpp
work=$(mktemp -d "${TMPDIR:-/tmp}/lexiweft-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)
cxx=${CXX:-c++}

expected='d:/prog/kestro/str 3
[   Lexiweft   ]
4 1'

fail() {
  echo "consumer: $*" >&2
  exit 1
}

# Runs a command with its output in a log that is shown only if it fails.
quietly() {
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    cat "$log" >&2
    fail "failed: $*"
  fi
}

expect_output() {
  local label=$1 program=$2 actual
  actual=$("$program") || fail "$label: $program exited with status $?"
  if [[ "$actual" != "$expected" ]]; then
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
    fail "$label: unexpected output from $program"
  fi
}

# A static build must not need the shared library at run time, a shared one
# must.
expect_linkage() {
  local label=$1 program=$2 linkage=$3
  if readelf -d "$program" | grep -q 'NEEDED.*liblexiweft'; then
    [[ $linkage == shared ]] || fail "$label: $program needs liblexiweft.so"
  else
    [[ $linkage == static ]] || fail "$label: $program does not use liblexiweft.so"
  fi
}

# Every exported symbol must be a member of lexiweft::string or a free
# function of namespace lexiweft whose name the public header declares
# outside its comments; internal helpers and library templates must stay
# hidden.
expect_public_exports() {
  local library=$1 leaked
  nm -D --defined-only -C "$library" | sed -E 's/^[0-9a-f]+ [A-Za-z] //' | sort -u >"$work/exports"
  [[ -s "$work/exports" ]] || fail "$library exports nothing"
  leaked=$(awk -v code="$(sed 's://.*$::' "$header")" '
    {
      symbol = $0
      if (!sub(/^lexiweft::string::/, "", symbol) && !sub(/^lexiweft::/, "", symbol)) {
        print $0
        next
      }
      if (symbol ~ /^operator\(\)/) {
        name = "operator()"
      } else {
        name = symbol
        sub(/\(.*/, "", name)
      }
      if (name ~ /::/) {
        print $0
      } else if (name ~ /^operator/) {
        if (!index(code, name)) print $0
      } else if (!match(code, "(^|[^A-Za-z0-9_])" name "([^A-Za-z0-9_]|$)")) {
        print $0
      }
    }' "$work/exports")
  [[ -z "$leaked" ]] || fail "$library exports symbols outside the public API:
$leaked"
  echo "ok  shared: $(wc -l <"$work/exports") exported symbols, all declared in the public header"
}

for linkage in static shared; do
  shared=OFF
  [[ $linkage == shared ]] && shared=ON
  dir=$work/$linkage
  prefix=$dir/prefix
  mkdir -p "$dir"

  quietly "$dir/lexiweft.log" cmake -S "$root" -B "$dir/lexiweft" -DBUILD_SHARED_LIBS=$shared \
    -DLEXIWEFT_BUILD_TESTS=OFF -DLEXIWEFT_BUILD_BENCHMARKS=OFF
  quietly "$dir/lexiweft.log" cmake --build "$dir/lexiweft" -j "$jobs"
  quietly "$dir/install.log" cmake --install "$dir/lexiweft" --prefix "$prefix"

  pc=$(find "$prefix" -path '*/pkgconfig/lexiweft.pc')
  [[ -n "$pc" ]] || fail "$linkage: no lexiweft.pc under $prefix"
  libdir=$(dirname "$(dirname "$pc")")
  library=$libdir/liblexiweft.a
  [[ $linkage == shared ]] && library=$libdir/liblexiweft.so
  for file in "$prefix/include/lexiweft/string.hpp" "$prefix/include/lexiweft/fmt.hpp" \
    "$prefix/bin/lexiweft-demo" "$library" \
    "$libdir/cmake/lexiweft/lexiweftConfig.cmake" \
    "$libdir/cmake/lexiweft/lexiweftConfigVersion.cmake"; do
    [[ -f "$file" ]] || fail "$linkage: $file was not installed"
  done
  # With no input the program shows its first page and ends, which proves
  # that the installed program starts and finds its library.
  "$prefix/bin/lexiweft-demo" </dev/null >/dev/null || fail "$linkage: the installed demo failed"
  [[ $linkage == shared ]] && expect_public_exports "$library"

  quietly "$dir/package.log" cmake -S "$here" -B "$dir/package" -DCMAKE_PREFIX_PATH="$prefix"
  quietly "$dir/package.log" cmake --build "$dir/package" -j "$jobs"
  expect_output "$linkage find_package" "$dir/package/lexiweft-consumer"
  expect_linkage "$linkage find_package" "$dir/package/lexiweft-consumer" $linkage
  echo "ok  $linkage: find_package"

  read -r -a flags <<<"$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs lexiweft)"
  "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror "$here/main.cpp" "${flags[@]}" \
    -o "$dir/pkg-config-consumer"
  expect_output "$linkage pkg-config" "$dir/pkg-config-consumer"
  expect_linkage "$linkage pkg-config" "$dir/pkg-config-consumer" $linkage
  echo "ok  $linkage: pkg-config"

  for mode in subdirectory fetchcontent; do
    quietly "$dir/$mode.log" cmake -S "$here" -B "$dir/$mode" -DBUILD_SHARED_LIBS=$shared \
      -DLEXIWEFT_CONSUMER_MODE=$mode -DLEXIWEFT_CONSUMER_SOURCE="$root"
    quietly "$dir/$mode.log" cmake --build "$dir/$mode" -j "$jobs"
    expect_output "$linkage $mode" "$dir/$mode/lexiweft-consumer"
    expect_linkage "$linkage $mode" "$dir/$mode/lexiweft-consumer" $linkage
    echo "ok  $linkage: $mode"
  done
done
echo "consumer: every build passed"
