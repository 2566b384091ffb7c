# SPDX-License-Identifier: MIT
# 64-bit ARM Linux, little-endian, where the searcher uses NEON (Debian:
# g++-aarch64-linux-gnu), its programs run under qemu-user (Debian:
# qemu-user).
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(lexiweft_cross_triple aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(lexiweft_cross_emulator qemu-aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-under-qemu.cmake")
