#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds only what one test needs, and runs it:
#   scripts/run-test.sh NAME [ctest options...]
# NAME is a test program (test_input, qt_test_widget: each of its cases runs, as NAME.Suite.Case)
# or a test run whole (e2e_demo_input, install_cmake_example, qt_test_demo_high_dpi: each of its
# runs). The build folder is build (FIXADIAL_BUILD_DIR chooses another), configured as
# scripts/build.sh configures it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 NAME [ctest options...]" >&2; exit 2; }
name=$1; shift
dir=${FIXADIAL_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$dir" --target "build_$name"
cd "$dir"
if ctest -N -L "^$name\$" | grep -q 'Total Tests: [1-9]'; then
  exec ctest --output-on-failure -L "^$name\$" "$@"
fi
exec ctest --output-on-failure -j "${FIXADIAL_JOBS:-$(nproc)}" -R "^$name\\." "$@"
