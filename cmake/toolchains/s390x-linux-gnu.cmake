# SPDX-License-Identifier: MIT
# Big-endian 64-bit Linux on s390x (Debian: g++-s390x-linux-gnu), its
# programs run under qemu-user (Debian: qemu-user).
#   cmake -S . -B build-s390x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x-linux-gnu.cmake
set(lexiweft_cross_triple s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(lexiweft_cross_emulator qemu-s390x)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-under-qemu.cmake")
