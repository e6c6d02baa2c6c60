#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one build folder, warnings as errors (our own builds):
#   scripts/build.sh DIR [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIXADIAL_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
