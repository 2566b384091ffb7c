# SPDX-License-Identifier: MIT
# Lexiweft installed, and included in another project's build.
set -euo pipefail
bash tests/consumer/run.sh
