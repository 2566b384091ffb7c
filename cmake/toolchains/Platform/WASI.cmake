# SPDX-License-Identifier: MIT
# What CMake needs to know of WASI, which it does not know itself before
# version 4: its programs are WebAssembly modules, named as such. Found
# through the module path that wasm32-wasi.cmake sets.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
