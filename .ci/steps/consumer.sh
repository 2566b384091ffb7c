# SPDX-License-Identifier: MIT
# Lexiweft installed as the README says, and used by another project every
# way it can be.
set -euo pipefail
bash tests/consumer/run.sh
