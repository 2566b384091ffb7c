# SPDX-License-Identifier: MIT
# The C++ sources as clang-format writes them.
set -euo pipefail
git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror
