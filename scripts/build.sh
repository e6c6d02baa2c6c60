#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one build folder, warnings as errors (our own builds):
#   scripts/build.sh DIR [cmake options...] [--target TARGET...]
# Without --target, everything the configuration holds is built. FIXADIAL_JOBS sets how many
# compilers run at once (all cores by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
options=()
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) options+=("$1"); shift ;;
  esac
done
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFIXADIAL_WARNINGS_AS_ERRORS=ON "${options[@]}" >/dev/null
cmake --build "$dir" -j "${FIXADIAL_JOBS:-$(nproc)}" "${targets[@]}"
