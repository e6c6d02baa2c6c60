#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the tree names its licence in an SPDX line near its top, so that a file
# copied out of the tree still says under what terms. Data (form descriptions, fuzz seeds,
# pictures, JSON) is covered by LICENSE alone.
#   check_licence_lines.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files; }
else
  list() { find . -type f -not -path './build*' -not -path './.git/*' | sed 's|^\./||'; }
fi
missing=0
while IFS= read -r file; do
  case $file in
    */corpus/*) continue ;;
    *.cpp | *.h | *.sip | *.qml | *.py | *.pyi | *.cmake | *.cmake.in | *.pc.in | *.map | *.sh | *.dict | \
      CMakeLists.txt | */CMakeLists.txt | .ci/run | run.sh | test.sh) ;;
    *) continue ;;
  esac
  if ! head -n 5 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no SPDX-License-Identifier line in the first five lines of $file" >&2
    missing=$((missing + 1))
  fi
done < <(list)
[ "$missing" -eq 0 ] || { echo "$missing file(s) without their licence line" >&2; exit 1; }
[ -f LICENSE ] || { echo "no LICENSE file" >&2; exit 1; }
echo "every source file names its licence"
