#!/usr/bin/env bash
# End to end: the mouse wheel and the clipboard keys on the demo's controls on a virtual X server.
#   demo_wheel_clipboard.sh DEMO_BINARY
# With FIXADIAL_E2E_SHOTS set to a folder, the pictures of the checked states are saved there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
demo=$1
if [ "${INSIDE_XVFB:-}" != 1 ]; then
  INSIDE_XVFB=1 exec "$root/scripts/with-xvfb.sh" "$0" "$demo"
fi
work=$(mktemp -d)
keep_work=0
FIXADIAL_NO_MODAL_ERRORS=1 "$demo" &
demo_pid=$!
cleanup() {
  kill "$demo_pid" 2>/dev/null || true
  wait "$demo_pid" 2>/dev/null || true
  if [ "$keep_work" = 1 ]; then echo "pictures kept in $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Fixadial Demo$' | head -n 1 || true)
[ -n "$window" ] || { echo "FAIL the demo window did not appear within 20 s" >&2; exit 1; }

# How long the demo may take to show what a step expects; a loaded machine is slow.
wait_seconds=20
# The latest picture of the window.
shot=$work/now.png

# The pixels of a box WxH+X+Y of a picture, as one checksum.
box_sum() { convert "$2" -crop "$1" +repage rgb:- | md5sum; }
# Whether a box differs between two pictures.
changed() { [ "$(box_sum "$1" "$2")" != "$(box_sum "$1" "$3")" ]; }
unchanged() { ! changed "$@"; }
# Whether a box of a picture holds a pixel of exactly the given colour.
has_colour() {
  [ "$(convert "$2" -crop "$1" +repage -fill black +opaque "$3" -format "%[fx:maxima>0?1:0]" info:)" = 1 ]
}
lacks_colour() { ! has_colour "$@"; }
# Whether the given boxes of the latest picture are as in the picture before it.
previous_sums=""
steady() {
  local box sums=""
  for box in "$@"; do sums+="$(box_sum "$box" "$shot") "; done
  if [ "$sums" = "$previous_sums" ]; then return 0; fi
  previous_sums=$sums
  return 1
}

passed=0
failed=0
report() {  # report NAME HELD(0/1)
  if [ "$2" = 0 ]; then echo "ok   $1"; passed=$((passed + 1))
  else echo "FAIL $1"; failed=$((failed + 1)); fi
}
# expect NAME CONDITION...: the condition holds now.
expect() {
  local name=$1; shift
  if "$@"; then report "$name" 0; else report "$name" 1; fi
}
# wait_for NAME CONDITION...: takes pictures of the window into $shot until the condition holds.
# A step whose change does not show within the deadline ends the test.
wait_for() {
  local name=$1; shift
  local deadline=$((SECONDS + wait_seconds))
  previous_sums=""
  while :; do
    if import -window "$window" "$shot" 2>/dev/null && "$@"; then
      report "$name" 0
      return 0
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      report "$name: not seen within ${wait_seconds} s" 1
      echo "$passed passed, $failed failed; the steps after this one were not run"
      keep_work=1
      exit 1
    fi
    sleep 0.1
  done
}
# A copy of the latest picture, to compare later ones with.
keep() {
  cp "$shot" "$work/$1.png"
  if [ -n "${FIXADIAL_E2E_SHOTS:-}" ]; then cp "$shot" "$FIXADIAL_E2E_SHOTS/$1.png"; fi
}

# The controls' boxes; the *_text ones stop above its text's bottom rows, where the blinking
# caret of the focused control may or may not be drawn when a picture is taken.
fixadial1_text=148x16+32+68
fixadial1=148x23+32+68
fixadial2=63x23+256+68
fixadial2_text=63x16+256+68
fixadial3=104x23+424+68
blue='rgb(0,0,255)'

wait_for "the form draws the focused Fixadial1 with its blue box" has_colour $fixadial1 "$shot" $blue
wait_for "the controls hold still" steady $fixadial1_text $fixadial2_text $fixadial3
keep start

# Over the focused Fixadial1 the wheel steps it: button 4 turns it away from the user, 5 back.
xdotool mousemove --window "$window" 100 76
xdotool click 4
wait_for "a wheel turn up over the focused Fixadial1 changes it" \
  changed $fixadial1_text "$work/start.png" "$shot"
expect "the wheel over Fixadial1 leaves Fixadial3 as it was" \
  unchanged $fixadial3 "$work/start.png" "$shot"
keep wheel_up
xdotool click 5
wait_for "a wheel turn down brings Fixadial1 back" unchanged $fixadial1_text "$work/start.png" "$shot"

# Over Fixadial3, which has no focus, the wheel changes nothing. The Up key after it reaches the
# focused Fixadial1 only once the wheel turns have been handled, so its change marks the moment
# to look.
xdotool mousemove --window "$window" 470 76
xdotool click 4 click 4 click 5
xdotool key --window "$window" Up
wait_for "Up after the wheel over Fixadial3 changes Fixadial1" \
  changed $fixadial1_text "$work/start.png" "$shot"
expect "the wheel over Fixadial3 without the focus leaves it as it was" \
  unchanged $fixadial3 "$work/start.png" "$shot"
keep wheel_unfocused
xdotool key --window "$window" Down
wait_for "Down brings Fixadial1 back" unchanged $fixadial1_text "$work/start.png" "$shot"

# Ctrl+C copies the value shown; after a step away, Ctrl+V brings exactly that value back.
xdotool key --window "$window" ctrl+c
xdotool key --window "$window" Up Up
wait_for "two steps change Fixadial1" changed $fixadial1_text "$work/start.png" "$shot"
keep stepped_away
xdotool key --window "$window" ctrl+v
wait_for "Ctrl+V pastes the copied value back into Fixadial1" \
  unchanged $fixadial1_text "$work/start.png" "$shot"
xdotool key --window "$window" Up
wait_for "one more step changes Fixadial1" changed $fixadial1_text "$work/start.png" "$shot"
xdotool key --window "$window" shift+Insert
wait_for "Shift+Insert pastes it too" unchanged $fixadial1_text "$work/start.png" "$shot"
keep pasted

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
