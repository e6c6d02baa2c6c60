#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the demo on a virtual X server, waits for its window, saves a screenshot of it and
# stops the demo.   scripts/screenshot-demo.sh DEMO_BINARY OUTPUT.png
#
# Without a window manager the window that carries the caption is the demo's own top-level
# window, all client area; under a window manager it is still the client window inside the
# frame. Either way the screenshot holds the client area only. With SCREENSHOT_DEMO_INFO set
# to a file, the window's id, position and size hints are written there for checks.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
demo=$1
out=$2
if [ -z "${DISPLAY:-}" ] || [ "${INSIDE_XVFB:-}" != 1 ]; then
  INSIDE_XVFB=1 exec "$here/with-xvfb.sh" "$0" "$demo" "$out"
fi
FIXADIAL_NO_MODAL_ERRORS=1 "$demo" &
demo_pid=$!
trap 'kill "$demo_pid" 2>/dev/null || true; wait "$demo_pid" 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Fixadial Demo$' | head -n 1 || true)
[ -n "$window" ] || { echo "the demo window did not appear within 20 s" >&2; exit 1; }

# The first paints land soon after the window shows, later on a loaded machine: take pictures
# until one shows more than a blank window and is the same as one of the two before it, within
# a deadline. (The caret blinks: where taking a picture takes as long as half a blink, as a large
# window's can on a loaded machine, pictures alternate between the caret shown and hidden.)
settle_seconds=20
deadline=$((SECONDS + settle_seconds))
previous=""
before_previous=""
while :; do
  if import -window "$window" "$out" 2>/dev/null; then
    sum=$(convert "$out" rgb:- | md5sum)
    if [ "$(identify -format '%k' "$out")" -gt 2 ] &&
       { [ "$sum" = "$previous" ] || [ "$sum" = "$before_previous" ]; }; then break; fi
    before_previous=$previous
    previous=$sum
  fi
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "the demo window did not settle on a drawn picture within $settle_seconds s" >&2
    exit 1
  fi
  sleep 0.2
done

if [ -n "${SCREENSHOT_DEMO_INFO:-}" ]; then
  {
    echo "window=$window"
    echo "name=$(xdotool getwindowname "$window")"
    xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/x=\1/p; s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/y=\1/p'
    xwininfo -root | sed -n 's/^ *Width: *\([0-9]*\)/screen_width=\1/p; s/^ *Height: *\([0-9]*\)/screen_height=\1/p'
    xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/min_size=\1x\2/p; s/.*program specified maximum size: \([0-9]*\) by \([0-9]*\).*/max_size=\1x\2/p'
  } >"$SCREENSHOT_DEMO_INFO"
fi
echo "Screenshot of the demo window saved to $out"
