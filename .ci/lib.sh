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

# say_how_wine_starts
#
# Says in the log whether wine-run.sh can start Wine with address-space
# randomisation off, as it does where the system allows it: without that,
# about one start in ten thousand fails (cmake/toolchains/wine-run.sh).
say_how_wine_starts() {
  if setarch -R true 2>/dev/null; then
    echo "Wine starts with address-space randomisation off (setarch -R)"
  else
    echo "setarch -R is refused here: Wine starts with address-space randomisation on," \
      "and about one start in ten thousand may fail with status 1 and no output"
  fi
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

# emulated_row NAME TOOLCHAIN DEMO WHAT PATTERN...
#
# A Linux platform whose programs run under qemu-user: the library and its
# tests cross-compiled in build-NAME with cmake/toolchains/TOOLCHAIN.cmake,
# with warnings as errors, shown to be WHAT (the ELF header of each program
# matches every PATTERN, see programs_are), and run, failing on any
# failure. With DEMO set to ON the demonstration is built and tested too,
# through pipes and with random key streams, run under the emulator; the
# tests that interrupt a blocking read with a signal are listed and left out.
emulated_row() {
  local name=$1 toolchain=$2 demo=$3 what=$4
  shift 4
  local build=build-$name
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$toolchain.cmake" \
    -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_DEMO="$demo" -DLEXIWEFT_BUILD_BENCHMARKS=OFF
  cmake --build "$build" -j "$(nproc)"
  local programs=("$build/tests/lexiweft-tests")
  local ctest_args=(-j "$(nproc)")
  if [[ $demo == ON ]]; then
    programs+=("$build/demo/lexiweft-demo")
    local signal_tests='^(InterruptedKeyDecoder|Demo(OnTerminal|Suspended|RestoringTheTerminal|InAShell))\.'
    echo "Not run: the tests that interrupt a blocking read with a signal (the key"
    echo "reader's, and the demonstration's at a terminal): qemu-user does not deliver"
    echo "the signal into the read as the kernel does, and the read waits on."
    ctest --test-dir "$build" -N -R "$signal_tests" | sed -n 's/^ *Test *#[0-9]*: /  /p'
    ctest_args+=(-E "$signal_tests")
  fi
  local pattern
  for pattern in "$@"; do
    programs_are "$what" -h "$pattern" "${programs[@]}"
  done
  ctest_must_run "$build" "${ctest_args[@]}"
}

# werror_build BUILD COMPILER STANDARD [CMAKE_ARGS...]
#
# Configures BUILD with COMPILER as C++STANDARD, an optimised build unless
# CMAKE_ARGS say otherwise, warnings as errors, and CMAKE_ARGS; builds it;
# and fails if anything in it was compiled without -std=c++STANDARD. The
# caller runs the tests.
werror_build() {
  local build=$1 compiler=$2 standard=$3
  shift 3
  # CMake spells C++23 as the compiler does: c++2b for clang 14. CMake 3.25
  # knows no flag for C++26 with any compiler, so it is given one; its own
  # first test compile does not see it and must not require the standard,
  # and the check of the compile commands below stands in for that.
  local required=ON
  if [[ $standard == 26 ]]; then
    required=OFF
    set -- -DCMAKE_CXX26_STANDARD_COMPILE_OPTION=-std=c++26 \
      -DCMAKE_CXX26_EXTENSION_COMPILE_OPTION=-std=gnu++26 "$@"
  fi
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_CXX_STANDARD="$standard" -DCMAKE_CXX_STANDARD_REQUIRED="$required" \
    -DCMAKE_CXX_EXTENSIONS=OFF -DCMAKE_BUILD_TYPE=Release -DLEXIWEFT_WERROR=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@"
  cmake --build "$build" -j "$(nproc)"
  local flag="-std=c\+\+$standard"
  [[ $standard == 23 ]] && flag="-std=c\+\+(23|2b)"
  if grep '"command"' "$build/compile_commands.json" | grep -v -E -- "$flag( |$)" >/dev/null; then
    echo "$build compiled something without -std=c++$standard" >&2
    return 1
  fi
}
