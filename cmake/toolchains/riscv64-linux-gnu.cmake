# SPDX-License-Identifier: MIT
# 64-bit RISC-V Linux (Debian: g++-riscv64-linux-gnu), its programs run
# under qemu-user (Debian: qemu-user).
#   cmake -S . -B build-riscv64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/riscv64-linux-gnu.cmake
set(lexiweft_cross_triple riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(lexiweft_cross_emulator qemu-riscv64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-under-qemu.cmake")
