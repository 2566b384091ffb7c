# SPDX-License-Identifier: MIT
# Big-endian with strict alignment: the library and its tests
# cross-compiled for 64-bit SPARC, where a misaligned load faults, with
# warnings as errors, and run under qemu-user. The demonstration is left
# out, as on s390x.
set -euo pipefail
source .ci/lib.sh
need_packages g++-sparc64-linux-gnu qemu-user googletest
emulated_row sparc64 sparc64-linux-gnu OFF "a big-endian 64-bit SPARC program" \
  'Machine: *Sparc v9' 'big endian'
