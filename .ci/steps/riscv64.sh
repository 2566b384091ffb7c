# SPDX-License-Identifier: MIT
# 64-bit RISC-V: the library and its tests cross-compiled for riscv64, with
# warnings as errors, and run under qemu-user. The demonstration is left
# out, as on s390x.
set -euo pipefail
source .ci/lib.sh
need_packages g++-riscv64-linux-gnu qemu-user googletest
emulated_row riscv64 riscv64-linux-gnu OFF "a 64-bit RISC-V program" 'Machine: *RISC-V' 'ELF64'
