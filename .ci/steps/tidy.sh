# SPDX-License-Identifier: MIT
# clang-tidy over the library and the demonstration, with the compile
# commands of the clang C++17 build from werror.sh.
set -euo pipefail
[[ -f build-werror-clang++-c++17/compile_commands.json ]] || bash .ci/steps/werror.sh
find string/src demo -name '*.cpp' -print0 |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p build-werror-clang++-c++17 --quiet --warnings-as-errors='*'
