#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command with DISPLAY set to a fresh virtual X server (1280x1024, no window manager),
# which is stopped afterwards.   scripts/with-xvfb.sh COMMAND [ARGS...]
# XVFB_SCREEN gives the screen another size and depth (WIDTHxHEIGHTxDEPTH), as a benchmark of
# a large form needs one that holds it.
set -euo pipefail
work=$(mktemp -d)
chmod 700 "$work"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# The server picks a free display number itself and writes it once it accepts connections, so
# that servers started side by side (parallel tests) never share one.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + 10))
while [ ! -s "$work/display" ] && [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
number=$(tr -dc '0-9' <"$work/display")
[ -n "$number" ] || { echo "the virtual X server did not start within 10 s" >&2; exit 1; }
# Qt wants a private runtime folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
fi
DISPLAY=":$number" "$@"
