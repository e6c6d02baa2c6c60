#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and starts the demo. With no display it runs the demo on a virtual X server,
# saves a screenshot and prints where.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build -DFIXADIAL_BENCH=OFF
demo=build/demo/fixadial_demo
if [ ! -x "$demo" ]; then
  echo "The demo program is not built yet: only the control's logic and its tests exist so far." >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$demo"
fi
exec scripts/screenshot-demo.sh "$demo" "$PWD/build/demo-screenshot.png"
