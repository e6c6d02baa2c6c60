#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the mouse wheel and the clipboard keys on the demo's controls on a virtual X server.
#   demo_wheel_clipboard.sh DEMO_BINARY BOXES
# With FIXADIAL_E2E_SHOTS set to a folder, the pictures of the checked states are saved there.
. "$(dirname "$0")/lib/demo_checks.sh"
start_demo "$@"

blue='rgb(0,0,255)'

wait_for "the form draws the focused Fixadial1 with its blue box" has_colour $fixadial1 "$shot" $blue
wait_for "the controls hold still" steady $fixadial1_text $fixadial2_text $fixadial3
keep start

# Over the focused Fixadial1 the wheel steps it: button 4 turns it away from the user, 5 back.
xdotool mousemove --window "$window" $fixadial1_point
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
xdotool mousemove --window "$window" $fixadial3_point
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

finish
