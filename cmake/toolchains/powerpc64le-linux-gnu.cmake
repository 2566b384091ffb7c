# SPDX-License-Identifier: MIT
# Little-endian 64-bit POWER Linux, ppc64el (Debian:
# g++-powerpc64le-linux-gnu), its programs run under qemu-user (Debian:
# qemu-user).
#   cmake -S . -B build-ppc64el -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/powerpc64le-linux-gnu.cmake
set(lexiweft_cross_triple powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(lexiweft_cross_emulator qemu-ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-under-qemu.cmake")
