# SPDX-License-Identifier: MIT
# The whole suite under ThreadSanitizer, with g++, the threaded stress test
# (tests/threads_test.cpp) among it. Any report fails the test it comes
# from. Left out, because they cannot run under the sanitizer:
#   * the four tests of texts of 1 to 2 GiB (StringLengthLimit, and
#     BuildingLengthLimit's two halves of the limit), which need 10 to 21 GB
#     under it;
#   * DemoUnderMemcheck: valgrind cannot run a program built with a
#     sanitizer;
#   * four tests of signals sent at chosen instants to the demonstration,
#     stopped, continued or in the middle of restoring the terminal: the
#     sanitizer runs a handler only at the program's next call into it, so
#     the signals land at other instants than the tests choose;
#   * the test of resizing the window, whose first SIGWINCH the program
#     under the sanitizer sometimes never handles (4 of 60 runs of the test
#     alone lost it and waited for a key; 0 of 60 each without a sanitizer
#     and under AddressSanitizer);
#   * for the same reason, the test of a SIGCONT after an uncaught SIGSTOP,
#     which the program under the sanitizer sometimes never handles: it
#     stayed in the shell's settings and waited for a key in 3 of 100 runs
#     of the test, four at a time beside other builds, and in one CI run;
#     0 of 200 without a sanitizer.
#
# With g++ only: clang 14 links all of its ThreadSanitizer runtime into a
# program, operator new and delete included, so the two programs that
# replace those (tests/alloc, fuzz/array_probe.cpp) do not link; and its
# shared runtime (-shared-libsan) crashes as any program starts.
set -euo pipefail
source .ci/lib.sh
export TSAN_OPTIONS=halt_on_error=1
build=build-tsan
sanitize=-fsanitize=thread
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitize"
cmake --build "$build" -j "$(nproc)"
left_out=(
  '^StringLengthLimit\.AStringOfMaxLengthCannotGrow$'
  '^StringLengthLimit\.OperationsThatDoNotLengthenAStringOfMaxLengthSucceed$'
  '^StringLengthLimit\.NoCopiesOfATextLongerThanMaxLengthIsEmpty$'
  '^BuildingLengthLimit\.TwoPartsOfHalfTheLimitThrowAndChangeNothing$'
  '^DemoUnderMemcheck\.'
  '^DemoSuspended\.SigtermEndsAStoppedJobOnceItIsContinued$'
  '^DemoSuspended\.InTheBackgroundItWaitsWithoutChangingOrShowingAnything$'
  '^DemoRestoringTheTerminal\.SigtermAtEitherInstantOfTheRestoreLeavesTheSettingsPutBack$'
  '^DemoInAShell\.KillEndsItWhetherItIsKeptStoppedOrContinuedInTheBackground$'
  '^DemoResized\.EachResizeDrawsTheCurrentPageAgainWhole$'
  '^DemoOnTerminal\.ContinuedAfterAnUncaughtStopItMakesTheTerminalRawAgain$'
)
ctest_must_run "$build" -j "$(nproc)" -E "$(IFS='|' && echo "${left_out[*]}")"
