# SPDX-License-Identifier: MIT
# Helpers shared by .ci/run and its steps.

# The two commands README.md gives a newcomer, exactly as written there:
# .ci/run runs the test command, and steps/newcomer.sh runs both on a
# machine without GoogleTest.
readme_demo_command='cmake -S . -B build && cmake --build build --target lexiweft-demo && build/demo/lexiweft-demo'
readme_test_command='cmake -S . -B build && cmake --build build && ctest --test-dir build --output-on-failure'

# readme_holds COMMAND
#
# Fails unless README.md holds COMMAND as a line of its own.
readme_holds() {
  if ! grep -qxF "$1" README.md; then
    echo "README.md no longer holds the command that CI runs: $1" >&2
    return 1
  fi
}

# need_packages PACKAGE...
#
# Installs the Debian packages that are missing, so that CI runs on a fresh
# machine with nothing but what the project's own files install.
need_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
  if ((${#missing[@]} > 0)); then
    echo "installing ${missing[*]}"
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# ctest_must_run BUILD_DIR [CTEST_ARGS...]
#
# Runs the tests of BUILD_DIR, fails on any failure, and fails as well when
# there were no tests to run, so that no step can pass by running nothing.
ctest_must_run() {
  local build=$1
  shift
  local listed
  listed=$(ctest --test-dir "$build" -N "$@" | sed -n 's/^Total Tests: //p')
  if [[ -z "$listed" || "$listed" -eq 0 ]]; then
    echo "no tests found in $build" >&2
    return 1
  fi
  ctest --test-dir "$build" --output-on-failure "$@"
}

# programs_are WHAT READELF_OPTION PATTERN PROGRAM...
#
# Fails unless what `readelf READELF_OPTION` prints for every PROGRAM
# matches PATTERN (a basic regular expression), so that a step can never
# test a program built for another platform than its own. WHAT says what
# a match means, for the message.
programs_are() {
  local what=$1 option=$2 pattern=$3 program
  shift 3
  for program in "$@"; do
    if ! grep -q -- "$pattern" <<<"$(readelf "$option" "$program")"; then
      echo "$program is not $what" >&2
      return 1
    fi
  done
}
