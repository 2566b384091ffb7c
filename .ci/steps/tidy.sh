# SPDX-License-Identifier: MIT
# clang-tidy over the library and the demonstration, with the compile
# commands of the clang C++17 build from werror.sh.
set -euo pipefail
[[ -f build-werror-clang++-c++17/compile_commands.json ]] || bash .ci/steps/werror.sh
# The Windows sources are not in these compile commands: windows-demo.sh
# checks them against the MinGW-w64 build.
find string/src demo -name '*.cpp' ! -name '*_windows.cpp' ! -name 'handle_byte_source.cpp' -print0 |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p build-werror-clang++-c++17 --quiet --warnings-as-errors='*'
