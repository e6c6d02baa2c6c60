#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the demo under valgrind on a virtual X server, sends it keys and clicks, closes its
# window as a window manager would, and fails on any block definitely lost that project code
# allocated (the first frame of its allocation stack outside the allocator and the standard
# library's templates lies in this repository). Leaks of the libraries underneath (Qt,
# fontconfig, X) are counted in the summary but do not fail it.
#
#   scripts/leak-check-demo.sh [DEMO_BINARY]      (default: build/demo/fixadial_demo)
#
# The full valgrind log is kept in the build folder as leak-check-demo.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=${1:-$root/build/demo/fixadial_demo}
[ -x "$demo" ] || { echo "no demo at $demo: build it first (scripts/build.sh build)" >&2; exit 1; }
demo=$(cd "$(dirname "$demo")" && pwd)/$(basename "$demo")
if [ "${INSIDE_XVFB:-}" != 1 ]; then
  INSIDE_XVFB=1 exec "$root/scripts/with-xvfb.sh" "$0" "$demo"
fi
log=$(dirname "$(dirname "$demo")")/leak-check-demo.log
work=$(mktemp -d)
demo_pid=""
cleanup() {
  if [ -n "$demo_pid" ]; then
    kill "$demo_pid" 2>/dev/null || true
    wait "$demo_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Closing the window the way a window manager does: WM_DELETE_WINDOW. xdotool's windowclose
# destroys the window instead, which no program sees as a request to close.
cat >"$work/close.c" <<'C'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    Display* d = XOpenDisplay(NULL);
    if (!d || argc < 2) return 1;
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = (Window)strtoul(argv[1], NULL, 10);
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
    XCloseDisplay(d);
    return 0;
}
C
cc -o "$work/close" "$work/close.c" -lX11

FIXADIAL_NO_MODAL_ERRORS=1 valgrind --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --child-silent-after-fork=yes --fullpath-after= \
  --num-callers=40 --log-file="$log" \
  "$demo" &
demo_pid=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Fixadial Demo$' | head -n 1 || true)
[ -n "$window" ] || { echo "the demo window did not appear within 120 s" >&2; exit 1; }
sleep 3

# Keys for the focused Fixadial1, then the next controls; clicks on a spin button and on digits.
for key in Up Up Down Left Right 7 3 ctrl+0 Tab Up Down 5 Tab Tab Up Right 9; do
  xdotool key --window "$window" "$key"
  sleep 0.3
done
xdotool mousemove --window "$window" 172 74 click 1   # Fixadial1's upper spin button
sleep 0.5
xdotool mousemove --window "$window" 60 79 click 1    # a digit of Fixadial1
sleep 0.5
xdotool mousemove --window "$window" 60 79 click --repeat 2 1
sleep 0.5
xdotool key --window "$window" Down
sleep 1

"$work/close" "$window"
for _ in $(seq 1 600); do
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$demo_pid" 2>/dev/null; then
  echo "the demo did not end within 120 s of its window being closed" >&2
  exit 1
fi
status=0
wait "$demo_pid" || status=$?
demo_pid=""

# Each loss record: its header line, then its stack until an empty line.
project_leaks=$(awk -v root="$root/" '
  /definitely lost in loss record/ { inrec = 1; header = $0; decided = 0; next }
  inrec && /^==[0-9]+== *$/ { inrec = 0; next }
  inrec && !decided && /(at|by) 0x/ {
    if ($0 ~ /vgpreload|operator new|malloc|calloc|realloc|libstdc\+\+|\/usr\/include\/c\+\+/) next
    decided = 1
    if (index($0, "(" root) > 0) { print header; print $0 }
  }' "$log")
grep -E "definitely lost:|indirectly lost:|ERROR SUMMARY" "$log" | sed 's/^==[0-9]*== //'
echo "exit status of the demo: $status"
if [ -n "$project_leaks" ]; then
  echo "blocks definitely lost that project code allocated:" >&2
  echo "$project_leaks" >&2
  exit 1
fi
echo "no block definitely lost in project code (log: $log)"
