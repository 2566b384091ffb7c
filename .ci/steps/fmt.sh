# SPDX-License-Identifier: MIT
# lexiweft/fmt.hpp against Debian's {fmt}, installed here when missing, so
# that its tests are never skipped in CI.
set -euo pipefail
source .ci/lib.sh
need_packages libfmt-dev
cmake -S . -B build-fmt -DLEXIWEFT_WERROR=ON -DLEXIWEFT_BUILD_DEMO=OFF \
  -DLEXIWEFT_BUILD_BENCHMARKS=OFF
cmake --build build-fmt -j "$(nproc)" --target lexiweft-fmt-tests
ctest_must_run build-fmt -R '^FmtFormatter\.'
