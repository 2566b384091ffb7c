# SPDX-License-Identifier: MIT
# 64-bit ARM: the library, with the searcher's NEON blocks, and its tests
# cross-compiled for aarch64, with warnings as errors, and run under
# qemu-user; the demonstration too, driven through pipes and with random
# key streams under the emulator.
set -euo pipefail
source .ci/lib.sh
need_packages g++-aarch64-linux-gnu qemu-user googletest
emulated_row aarch64 aarch64-linux-gnu ON "an AArch64 program" 'Machine: *AArch64'
