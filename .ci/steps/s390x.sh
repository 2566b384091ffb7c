# SPDX-License-Identifier: MIT
# Big-endian: the library and its tests cross-compiled for s390x, with
# warnings as errors, and run under qemu-user. The demonstration is left
# out: its key reader's tests interrupt a blocking read with a signal,
# which qemu-user does not deliver as the kernel does.
set -euo pipefail
source .ci/lib.sh
need_packages g++-s390x-linux-gnu qemu-user googletest
emulated_row s390x s390x-linux-gnu OFF "a big-endian program" 'big endian'
