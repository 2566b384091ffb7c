#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs Lexiweft the way README.md says, once as a static and once as a
# shared library, and uses it every way an adopting project would.
#
# For each kind of library, with HOME pointed at a fresh temporary directory
# and nothing else in the environment but PATH (and CXX when it is set):
#   * the README's install commands run in a copy of the source tree, and
#     install into $HOME/.local;
#   * the README's example, built with the README's CMake commands and with
#     its pkg-config commands, must print what the README says it prints;
#   * the project in this folder is built against the installation with
#     find_package and with pkg-config, and against the source tree with
#     add_subdirectory and FetchContent, and must print what main.cpp is
#     expected to print.
# Every program must link the library as asked, and run without help from
# LD_LIBRARY_PATH. The shared library must export nothing but what the
# public header declares, the library's internal entry points and the
# exports kept for programs built against 1.1 and 1.2.
#
# Run it from anywhere: tests/consumer/run.sh (CXX picks the compiler).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
readme=$root/README.md
header=$root/string/include/lexiweft/string.hpp
entry_points_header=$root/string/include/lexiweft/internal/entry_points.hpp
forwarders=("$root"/string/src/forwarders_1_*.names)
work=$(mktemp -d "${TMPDIR:-/tmp}/lexiweft-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The first lines of the README's blocks that this script follows.
install_configure='cmake -S . -B build-install -DLEXIWEFT_BUILD_TESTS=OFF -DLEXIWEFT_BUILD_BENCHMARKS=OFF'
shared_configure="$install_configure -DBUILD_SHARED_LIBS=ON"
cmake_use='cmake -S . -B build -DCMAKE_PREFIX_PATH="$HOME/.local"'
pkg_config_use='export PKG_CONFIG_PATH="$HOME/.local/lib/pkgconfig"'

expected='d:/prog/kestro/str 3
[   Lexiweft   ]
4 1'

fail() {
  echo "consumer: $*" >&2
  exit 1
}

# readme_block FIRST_LINE [AFTER]
#
# Prints the fenced code block of README.md whose first line is FIRST_LINE,
# or, with AFTER = 1, the block that follows it.
readme_block() {
  awk -v key="$1" -v after="${2:-0}" '
    /^```/ {
      if (inside) {
        inside = 0
      } else {
        inside = 1
        blocks++
        body[blocks] = ""
        first[blocks] = ""
      }
      next
    }
    inside {
      if (body[blocks] == "") first[blocks] = $0
      body[blocks] = body[blocks] $0 "\n"
    }
    END {
      for (i = 1; i <= blocks; i++) {
        if (first[i] == key && i + after <= blocks) {
          printf "%s", body[i + after]
          exit 0
        }
      }
      exit 1
    }' "$readme" || fail "README.md has no code block that starts with: $1"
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

# as_a_newcomer HOME DIR LOG SCRIPT
#
# Runs SCRIPT with bash in DIR, in an environment that holds only HOME, PATH
# and CXX (if set), so that it works only with what the README tells.
as_a_newcomer() {
  local home=$1 dir=$2 log=$3 script=$4
  local environment=(HOME="$home" PATH="$PATH")
  [[ -n "${CXX:-}" ]] && environment+=(CXX="$CXX")
  (cd "$dir" && quietly "$log" env -i "${environment[@]}" bash -euo pipefail -c "$script")
}

# expect_output LABEL EXPECTED COMMAND...
expect_output() {
  local label=$1 wanted=$2 actual
  shift 2
  actual=$(env -i PATH="$PATH" "$@") || fail "$label: $* exited with status $?"
  if [[ "$actual" != "$wanted" ]]; then
    diff <(printf '%s\n' "$wanted") <(printf '%s\n' "$actual") >&2 || true
    fail "$label: unexpected output from $*"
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

# Every exported symbol must be a member of a class that the public header
# exports (lexiweft::string, lexiweft::string_builder), a free function of
# namespace lexiweft whose name the header declares outside its comments,
# an entry point of lexiweft::internal that internal/entry_points.hpp
# declares, or one of the exports kept for programs built against an older
# 1.x that the header does not declare (string/src/forwarders_1_*.names);
# internal helpers and library templates must stay hidden.
expect_public_exports() {
  local library=$1 leaked classes entry_points
  nm -D --defined-only -C "$library" | sed -E 's/^[0-9a-f]+ [A-Za-z] //' | sort -u >"$work/exports"
  [[ -s "$work/exports" ]] || fail "$library exports nothing"
  classes=$(sed -nE 's/^class ([A-Z_]+ )*LEXIWEFT_API ([A-Za-z_][A-Za-z0-9_]*).*/\2/p' "$header" | paste -sd '|')
  [[ -n "$classes" ]] || fail "$header exports no class"
  entry_points=$(sed -nE 's/^.*LEXIWEFT_API [^(]* ([A-Za-z_][A-Za-z0-9_]*)\(.*/\1/p' \
    "$entry_points_header" | paste -sd '|')
  [[ -n "$entry_points" ]] || fail "$entry_points_header declares no entry point"
  leaked=$(awk -v code="$(sed 's://.*$::' "$header")" -v classes="$classes" \
    -v entry_points="$entry_points" -v forwarders="$(grep -hv '^#' "${forwarders[@]}")" '
    BEGIN { count = split(forwarders, forwarder, "\n") }
    {
      for (i = 1; i <= count; ++i) {
        if (index($0, forwarder[i]) == 1) next
      }
      symbol = $0
      if (sub(/^lexiweft::internal::/, "", symbol)) {
        name = symbol
        sub(/\(.*/, "", name)
        if (name !~ ("^(" entry_points ")$")) print $0
        next
      }
      if (/lexiweft::internal::/) {
        print $0
        next
      }
      if (!sub("^lexiweft::(" classes ")::", "", symbol) && !sub(/^lexiweft::/, "", symbol)) {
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
  echo "ok  shared: $(wc -l <"$work/exports") exported symbols, all of the public API, its entry points and the exports kept for 1.1 and 1.2"
}

# A copy of the source tree as a fresh clone has it: no build directories.
copy_source_tree() {
  local copy=$1 entry
  mkdir -p "$copy"
  for entry in "$root"/* "$root"/.[!.]*; do
    case ${entry##*/} in
      build* | .git) ;;
      *) cp -R "$entry" "$copy/" ;;
    esac
  done
}

install_steps=$(readme_block "$install_configure")
example_program=$(readme_block "// main.cpp")
example_output=$(readme_block "// main.cpp" 1)
example_cmake=$(readme_block "# CMakeLists.txt")
cmake_steps=$(readme_block "$cmake_use")
pkg_config_steps=$(readme_block "$pkg_config_use")
[[ "$(readme_block "$shared_configure")" == "$shared_configure" ]] ||
  fail "README.md's shared configure block holds more than: $shared_configure"

for linkage in static shared; do
  dir=$work/$linkage
  home=$dir/home
  prefix=$home/.local
  mkdir -p "$home"
  copy_source_tree "$dir/lexiweft"

  steps=$install_steps
  [[ $linkage == shared ]] && steps=${install_steps/"$install_configure"/"$shared_configure"}
  as_a_newcomer "$home" "$dir/lexiweft" "$dir/install.log" "$steps"

  pc=$(find "$prefix" -path '*/pkgconfig/lexiweft.pc')
  [[ -n "$pc" ]] || fail "$linkage: no lexiweft.pc under $prefix"
  libdir=$(dirname "$(dirname "$pc")")
  library=$libdir/liblexiweft.a
  [[ $linkage == shared ]] && library=$libdir/liblexiweft.so
  for file in "$prefix/include/lexiweft/string.hpp" "$prefix/include/lexiweft/fmt.hpp" \
    "$prefix/include/lexiweft/internal/arguments.hpp" \
    "$prefix/include/lexiweft/internal/assembly.hpp" \
    "$prefix/include/lexiweft/internal/entry_points.hpp" \
    "$prefix/include/lexiweft/internal/export.hpp" \
    "$prefix/include/lexiweft/internal/ranges.hpp" \
    "$prefix/bin/lexiweft-demo" "$library" "$prefix/share/doc/lexiweft/LICENSE" \
    "$prefix/share/doc/lexiweft/README.md" "$prefix/share/man/man1/lexiweft-demo.1" \
    "$libdir/cmake/lexiweft/lexiweftConfig.cmake" \
    "$libdir/cmake/lexiweft/lexiweftConfigVersion.cmake"; do
    [[ -f "$file" ]] || fail "$linkage: $file was not installed"
  done
  # With no input the program shows its first page and ends, which proves
  # that the installed program starts and finds its library.
  env -i "$prefix/bin/lexiweft-demo" </dev/null >/dev/null || fail "$linkage: the installed demo failed"
  [[ $linkage == shared ]] && expect_public_exports "$library"

  # The README's example, built as the README says.
  app=$dir/app
  mkdir -p "$app"
  printf '%s\n' "$example_program" >"$app/main.cpp"
  printf '%s\n' "$example_cmake" >"$app/CMakeLists.txt"
  as_a_newcomer "$home" "$app" "$app/cmake.log" "$cmake_steps"
  expect_output "$linkage README CMake" "$example_output" "$app/build/app"
  expect_linkage "$linkage README CMake" "$app/build/app" $linkage
  echo "ok  $linkage: the README's example through CMake"
  as_a_newcomer "$home" "$app" "$app/pkg-config.log" "$pkg_config_steps"
  expect_output "$linkage README pkg-config" "$example_output" "$app/app"
  expect_linkage "$linkage README pkg-config" "$app/app" $linkage
  echo "ok  $linkage: the README's example through pkg-config"

  # The project in this folder, every way it can take Lexiweft in.
  quietly "$dir/package.log" cmake -S "$here" -B "$dir/package" -DCMAKE_PREFIX_PATH="$prefix"
  quietly "$dir/package.log" cmake --build "$dir/package"
  expect_output "$linkage find_package" "$expected" "$dir/package/lexiweft-consumer"
  expect_linkage "$linkage find_package" "$dir/package/lexiweft-consumer" $linkage
  echo "ok  $linkage: find_package"

  read -r -a flags <<<"$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs lexiweft)"
  "${CXX:-c++}" -std=c++17 -Wall -Wextra -Wpedantic -Werror "$here/main.cpp" "${flags[@]}" \
    -o "$dir/pkg-config-consumer"
  expect_output "$linkage pkg-config" "$expected" "$dir/pkg-config-consumer"
  expect_linkage "$linkage pkg-config" "$dir/pkg-config-consumer" $linkage
  echo "ok  $linkage: pkg-config"

  shared=OFF
  [[ $linkage == shared ]] && shared=ON
  for mode in subdirectory fetchcontent; do
    quietly "$dir/$mode.log" cmake -S "$here" -B "$dir/$mode" -DBUILD_SHARED_LIBS=$shared \
      -DLEXIWEFT_CONSUMER_MODE=$mode -DLEXIWEFT_CONSUMER_SOURCE="$root"
    quietly "$dir/$mode.log" cmake --build "$dir/$mode"
    expect_output "$linkage $mode" "$expected" "$dir/$mode/lexiweft-consumer"
    expect_linkage "$linkage $mode" "$dir/$mode/lexiweft-consumer" $linkage
    echo "ok  $linkage: $mode"
  done
done
echo "consumer: every build passed"
