# SPDX-License-Identifier: MIT
# Little-endian 64-bit POWER: the library and its tests cross-compiled for
# ppc64el, with warnings as errors, and run under qemu-user. The
# demonstration is left out, as on s390x.
set -euo pipefail
source .ci/lib.sh
need_packages g++-powerpc64le-linux-gnu qemu-user googletest
emulated_row ppc64el powerpc64le-linux-gnu OFF "a little-endian POWER program" \
  'Machine: *PowerPC64' 'little endian'
