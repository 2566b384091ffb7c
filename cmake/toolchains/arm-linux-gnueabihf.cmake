# SPDX-License-Identifier: MIT
# 32-bit ARM Linux with the hard-float ABI, armhf (Debian:
# g++-arm-linux-gnueabihf), its programs run under qemu-user (Debian:
# qemu-user).
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(lexiweft_cross_triple arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(lexiweft_cross_emulator qemu-arm)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-under-qemu.cmake")
