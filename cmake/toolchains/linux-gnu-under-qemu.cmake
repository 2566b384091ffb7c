# SPDX-License-Identifier: MIT
# What every Linux target whose programs run under qemu-user shares: the
# Debian cross compiler named by its triple, the target's libraries under
# /usr/TRIPLE, and the emulator that runs its programs with them. Each
# target's file sets lexiweft_cross_triple, CMAKE_SYSTEM_PROCESSOR and
# lexiweft_cross_emulator (the qemu-user program), then includes this one.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${lexiweft_cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${lexiweft_cross_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${lexiweft_cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${lexiweft_cross_emulator} -L /usr/${lexiweft_cross_triple})
