# SPDX-License-Identifier: MIT
# Every file of the project but data, Markdown and the licence itself names
# the licence in its first two lines (the second after a #! line).
set -euo pipefail
missing=$(git ls-files -- ':!fuzz/corpus/*' ':!*.md' ':!LICENSE' |
  while read -r file; do head -n 2 "$file" | grep -q 'SPDX-License-Identifier: MIT' || echo "$file"; done)
if [[ -n "$missing" ]]; then
  echo "no SPDX-License-Identifier line in:" >&2
  echo "$missing" >&2
  exit 1
fi
