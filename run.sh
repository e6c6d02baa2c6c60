#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and starts the demo, installing only what that needs and building only its targets
# (./test.sh does the rest). With no display it runs the demo on a virtual X server, saves a
# screenshot and prints where.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh demo
scripts/build.sh build -DBUILD_TESTING=OFF -DFIXADIAL_BENCH=OFF -DFIXADIAL_DESIGNER_PLUGIN=OFF \
  -DFIXADIAL_QUICK=OFF -DFIXADIAL_DOCS=OFF --target fixadial_demo
demo=build/demo/fixadial_demo
if [ -n "${DISPLAY:-}" ]; then
  exec "$demo"
fi
exec scripts/screenshot-demo.sh "$demo" "$PWD/build/demo-screenshot.png"
