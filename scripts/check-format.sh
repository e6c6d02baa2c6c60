#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ file of the tree is as clang-format writes it with the tree's
# .clang-format, and names each one that is not (exit 1). With --fix, formats them instead.
#   scripts/check-format.sh [--fix]
# Versions of clang-format format differently: this takes clang-format 14, the one the install
# script installs (Debian 12's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fix=0
[ "${1:-}" = --fix ] && fix=1

formatter=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null 2>&1 &&
     "$candidate" --version | grep -q 'version 14\.'; then
    formatter=$candidate
    break
  fi
done
[ -n "$formatter" ] || { echo "no clang-format 14 (install it: scripts/install-deps.sh)" >&2; exit 2; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -name build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
    sed 's|^\./||' | sort)
fi
if [ "$fix" = 1 ]; then
  "$formatter" -i "${files[@]}"
  echo "formatted ${#files[@]} files"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  "$formatter" --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not as clang-format writes it: %s\n' "${unformatted[@]}" >&2
  echo "${#unformatted[@]} of ${#files[@]} files; scripts/check-format.sh --fix formats them" >&2
  exit 1
fi
echo "all ${#files[@]} C++ files are formatted"
