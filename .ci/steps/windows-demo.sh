# SPDX-License-Identifier: MIT
# lexiweft-demo for Windows: cross-built with MinGW-w64 without a warning,
# its Windows sources checked by clang-tidy, then run under Wine by the
# native tests of the demo that hold on every platform: through pipes byte
# for byte, with random key streams, and at the console that Wine gives a
# program on a pseudo-terminal.
set -euo pipefail
source .ci/lib.sh
need_packages g++-mingw-w64-x86-64-posix wine wine64 clang-tidy

windows=build-windows-demo
driver=build-windows-demo-driver
cmake -S . -B "$windows" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
  -DCMAKE_BUILD_TYPE=Release -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_TESTS=OFF \
  -DLEXIWEFT_BUILD_BENCHMARKS=OFF -DLEXIWEFT_INSTALL=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build "$windows" -j "$(nproc)" --target lexiweft-demo

# The program carries its runtime: it imports no MinGW DLL, and it starts
# under a Wine prefix made for it alone, with no search path for DLLs.
imports=$(x86_64-w64-mingw32-objdump -p "$windows/bin/lexiweft-demo.exe" |
  sed -n 's/^\s*DLL Name: //p')
echo "lexiweft-demo.exe imports:" $imports
if grep -Eiq '^lib(stdc\+\+|gcc|winpthread)' <<<"$imports"; then
  echo "lexiweft-demo.exe needs the MinGW runtime DLLs" >&2
  exit 1
fi
fresh_prefix="$PWD/$windows/fresh-wine-prefix"
rm -rf "$fresh_prefix"
title=$(env -u WINEPATH WINEPREFIX="$fresh_prefix" \
  cmake/toolchains/wine-run.sh "$windows/bin/lexiweft-demo.exe" </dev/null)
WINEPREFIX="$fresh_prefix" wineserver -k 2>/dev/null || true
WINEPREFIX="$fresh_prefix" wineserver -w
rm -rf "$fresh_prefix"
if ! grep -q 'Lexiweft Version' <<<"$title"; then
  echo "lexiweft-demo.exe did not start under a new Wine prefix without WINEPATH" >&2
  exit 1
fi
echo "lexiweft-demo.exe runs under a new Wine prefix without WINEPATH"

# clang-tidy over the Windows sources, as tidy.sh does over the others, and
# over the console's shared part as the Windows build compiles it:
# clang is told the target, the language version that g++ takes by default,
# and where the MinGW-w64 C++ headers are.
tidy_args=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-std=c++17)
while read -r directory; do
  tidy_args+=("--extra-arg=-isystem$directory")
done < <(x86_64-w64-mingw32-g++-posix -E -x c++ -v - </dev/null 2>&1 |
  sed -n '/search starts here/,/End of search/p' | grep '/c++')
clang-tidy -p "$windows" --quiet --warnings-as-errors='*' "${tidy_args[@]}" \
  demo/terminal_windows.cpp demo/handle_byte_source.cpp demo/terminal.cpp

# Wine starts slowly and each random key stream starts it again.
cmake -S . -B "$driver" -DCMAKE_BUILD_TYPE=Release -DLEXIWEFT_BUILD_BENCHMARKS=OFF \
  -DLEXIWEFT_INSTALL=OFF -DLEXIWEFT_DEMO_TEST_TIMEOUT=600
cmake --build "$driver" -j "$(nproc)" --target lexiweft-demo-tests lexiweft-demo-posix-tests \
  lexiweft-demo-wine-console-tests

# A Wine prefix of the step's own, whose server runs for the whole step (and
# ends ten minutes after it, should the step be killed) and is started with
# a console program, which also starts Wine's desktop: Wine processes started
# later by a test would hold its pipes open for seconds, and without the
# desktop each key at the console would take ten seconds.
export WINEPREFIX="$PWD/$windows/wine-prefix"
say_how_wine_starts
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 || true
wineserver -p600 </dev/null >/dev/null 2>&1
trap 'wineserver -k || true' EXIT
cmake/toolchains/wine-run.sh cmd /c exit </dev/null >/dev/null 2>&1

export LEXIWEFT_DEMO_WINDOWS_COMMAND="$PWD/cmake/toolchains/wine-run.sh $PWD/$windows/bin/lexiweft-demo.exe"
# The POSIX-only tests are in the run too, to say that they are skipped.
filter='^Demo(ThroughPipe|WithRandomKeyStreams|OnWineConsole|OnTerminal|Suspended|Resized|RestoringTheTerminal|InAShell)\.'
echo "Run against $windows/bin/lexiweft-demo.exe, the POSIX-only tests (signals, job control,"
echo "termios) skipped:"
ctest --test-dir "$driver" -N -R "$filter" | sed -n 's/^ *Test *#[0-9]*: /  /p'
ctest_must_run "$driver" -R "$filter" -j "$(nproc)"
