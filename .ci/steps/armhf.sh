# SPDX-License-Identifier: MIT
# 32-bit ARM with the hard-float ABI: the library and its tests
# cross-compiled for armhf, with warnings as errors, and run under
# qemu-user. The demonstration is left out, as on s390x.
set -euo pipefail
source .ci/lib.sh
need_packages g++-arm-linux-gnueabihf qemu-user googletest
emulated_row armhf arm-linux-gnueabihf OFF "a 32-bit hard-float ARM program" \
  'Machine: *ARM$' 'hard-float ABI'
