# SPDX-License-Identifier: MIT
# WebAssembly, wasm32 with WASI preview 1, built by clang 22 (Debian:
# clang-22, lld-22, wasi-libc, libc++-22-dev-wasm32,
# libclang-rt-22-dev-wasm32), its programs run by Node.js's WASI (Debian:
# nodejs) through wasi-run.mjs beside this file. Debian's libc++ for wasm32
# is built without exceptions, so everything is compiled with
# -fno-exceptions; threads, signals and the files of the host are not there.
#   cmake -S . -B build-wasm32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasm32-wasi.cmake
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CMAKE_C_COMPILER clang-22)
set(CMAKE_CXX_COMPILER clang++-22)

# clang 22 calls the target wasm32-wasip1 and warns that wasm32-wasi is an
# old name, but Debian installs the target's C and C++ libraries under the
# old name's directories: a sysroot of two links gives them the new one.
if(NOT LEXIWEFT_WASI_SYSROOT)
  set(LEXIWEFT_WASI_SYSROOT "${CMAKE_BINARY_DIR}/wasi-sysroot")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LEXIWEFT_WASI_SYSROOT)
foreach(part IN ITEMS include lib)
  if(NOT EXISTS "${LEXIWEFT_WASI_SYSROOT}/${part}/wasm32-wasip1")
    file(MAKE_DIRECTORY "${LEXIWEFT_WASI_SYSROOT}/${part}")
    file(CREATE_LINK "/usr/${part}/wasm32-wasi" "${LEXIWEFT_WASI_SYSROOT}/${part}/wasm32-wasip1"
         SYMBOLIC)
  endif()
endforeach()
set(CMAKE_SYSROOT "${LEXIWEFT_WASI_SYSROOT}")
set(CMAKE_C_COMPILER_TARGET wasm32-wasip1)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasip1)

# SIMD128, which the searcher's widest blocks use, is in every engine that
# runs WASI programs today (Node.js since 16.4); a module built with it does
# not load in one without. -DLEXIWEFT_WASM_SIMD128=OFF builds without it.
if(NOT DEFINED LEXIWEFT_WASM_SIMD128)
  set(LEXIWEFT_WASM_SIMD128 ON)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LEXIWEFT_WASM_SIMD128)
set(lexiweft_wasm_flags -fno-exceptions)
if(LEXIWEFT_WASM_SIMD128)
  string(APPEND lexiweft_wasm_flags " -msimd128")
endif()
set(CMAKE_C_FLAGS_INIT "${lexiweft_wasm_flags}")
set(CMAKE_CXX_FLAGS_INIT "${lexiweft_wasm_flags}")
# wasm-ld gives a program 64 KiB of stack, which lies below its data with
# nothing to catch an overflow: the tests get 8 MiB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,stack-size=8388608")

set(CMAKE_FIND_ROOT_PATH "${LEXIWEFT_WASI_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR node "${CMAKE_CURRENT_LIST_DIR}/wasi-run.mjs")
