# SPDX-License-Identifier: MIT
# Big-endian 64-bit SPARC Linux, where a misaligned load faults (Debian:
# g++-sparc64-linux-gnu), its programs run under qemu-user (Debian:
# qemu-user).
#   cmake -S . -B build-sparc64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/sparc64-linux-gnu.cmake
set(lexiweft_cross_triple sparc64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(lexiweft_cross_emulator qemu-sparc64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-under-qemu.cmake")
