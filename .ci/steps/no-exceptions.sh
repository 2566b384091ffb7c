# SPDX-License-Identifier: MIT
# Lexiweft in a project built without exceptions (tests/no_exceptions), with
# g++ and clang: the library builds, the program prints what it should, and
# where the library would throw it writes one line to standard error and
# aborts instead.
set -euo pipefail
source .ci/lib.sh

# expect_abort LABEL LINE COMMAND...
#
# Fails unless COMMAND ends by SIGABRT with LINE, alone, on standard error.
expect_abort() {
  local label=$1 line=$2 status=0 errors
  shift 2
  errors=$("$@" 2>&1 >/dev/null) || status=$?
  if ((status != 128 + 6)); then
    echo "$label: exit status $status, not SIGABRT; standard error: $errors" >&2
    return 1
  fi
  if [[ "$errors" != "$line" ]]; then
    echo "$label: standard error is not the one line \"$line\":" >&2
    echo "$errors" >&2
    return 1
  fi
}

expected='d:/prog/kestro/str 3
4 not
[  ababab  ]'
for compiler in g++ clang++; do
  build=build-no-exceptions-$compiler
  cmake -S tests/no_exceptions -B "$build" -DCMAKE_CXX_COMPILER="$compiler" \
    -DLEXIWEFT_SOURCE="$PWD" -DLEXIWEFT_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
  cmake --build "$build" -j "$(nproc)"
  if grep '"command"' "$build/compile_commands.json" | grep -v -- '-fno-exceptions' >/dev/null; then
    echo "$build compiled something with exceptions" >&2
    exit 1
  fi
  program=$build/lexiweft-without-exceptions
  actual=$("$program")
  if [[ "$actual" != "$expected" ]]; then
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
    echo "$compiler: unexpected output from $program" >&2
    exit 1
  fi
  expect_abort "$compiler too-long" \
    "lexiweft::string: std::length_error: contents longer than string::max_length" \
    "$program" too-long
  # A heap of 1 GiB cannot hold the longest contents, 2 GiB.
  expect_abort "$compiler large" "lexiweft::string: std::bad_alloc: out of memory" \
    bash -c 'ulimit -v 1048576 && exec "$0" large' "$program"
  echo "ok  $compiler: built without exceptions, ran, and aborted with one line twice"
done
