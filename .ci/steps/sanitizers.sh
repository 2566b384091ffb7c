# SPDX-License-Identifier: MIT
# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source .ci/lib.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -DLEXIWEFT_SANITIZE=ON -DLEXIWEFT_WERROR=ON
cmake --build build-sanitize -j "$(nproc)"
ctest_must_run build-sanitize
