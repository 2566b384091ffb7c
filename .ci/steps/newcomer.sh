# SPDX-License-Identifier: MIT
# The README's two commands as a newcomer runs them, in a fresh copy of the
# source tree on a machine without GoogleTest or Google Benchmark (both
# hidden from CMake): the test command fails before it compiles anything,
# and ctest fails on its own too, each with the message that names the
# package to install; the demonstration command builds the demonstration
# alone and runs it.
set -euo pipefail
source .ci/lib.sh
readme_holds "$readme_demo_command"
readme_holds "$readme_test_command"
# A newcomer's build runs as many jobs as CMake runs by default.
unset CMAKE_BUILD_PARALLEL_LEVEL MAKEFLAGS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in * .[!.]*; do
  case $entry in
    build* | .git) ;;
    *) cp -R "$entry" "$work/" ;;
  esac
done
cd "$work"

fail() {
  cat "$1" >&2
  echo "newcomer: $2" >&2
  exit 1
}

# expect_failure_naming_the_package LOG COMMAND
expect_failure_naming_the_package() {
  local log=$1 command=$2
  if bash -c "$command" >"$log" 2>&1; then
    fail "$log" "passed without GoogleTest: $command"
  fi
  grep -qF 'apt-get install libgtest-dev' "$log" ||
    fail "$log" "failed without naming the package to install: $command"
}

# The README's commands reconfigure this cache, which keeps both packages
# out of sight.
cmake -S . -B build -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DLEXIWEFT_GOOGLETEST_SOURCE=/nonexistent \
  >configure.log 2>&1

expect_failure_naming_the_package test.log "$readme_test_command"
[[ -z "$(find build -name '*.o')" ]] ||
  fail test.log "the test command compiled sources before it failed"
echo "ok  test command: failed before compiling anything, naming the package"

expect_failure_naming_the_package ctest.log 'ctest --test-dir build --output-on-failure'
echo "ok  ctest alone: failed, naming the package"

# With no input the demonstration shows its title page and ends.
bash -c "$readme_demo_command" </dev/null >demo.log 2>&1 ||
  fail demo.log "the demo command failed without GoogleTest"
grep -q 'Lexiweft Version' demo.log || fail demo.log "the demo command showed no title page"
built=$(find build -name '*.o' | sed -E 's:^build/([^/]+)/.*:\1:' | sort -u | tr '\n' ' ')
[[ "$built" == "demo string " ]] ||
  fail demo.log "the demo command built more than the library and the demonstration: $built"
echo "ok  demo command: built string/ and demo/ alone, and ran"
