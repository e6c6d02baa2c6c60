#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: real keys and clicks reach the demo's controls on a virtual X server.
#   demo_input.sh DEMO_BINARY BOXES
. "$(dirname "$0")/lib/demo_checks.sh"
start_demo "$@"

blue='rgb(0,0,255)'

wait_for "the form draws the focused Fixadial1 with its blue box" has_colour $fixadial1 "$shot" $blue
wait_for "the controls hold still" steady $fixadial1_text $fixadial2_text $fixadial3
keep start

xdotool key --window "$window" Up
wait_for "Up arrow changes what the focused Fixadial1 shows" \
  changed $fixadial1_text "$work/start.png" "$shot"
expect "Up arrow leaves Fixadial3 as it was" unchanged $fixadial3 "$work/start.png" "$shot"

xdotool key --window "$window" Down
wait_for "Down arrow brings Fixadial1 back" unchanged $fixadial1_text "$work/start.png" "$shot"

xdotool key --window "$window" Tab
wait_for "Tab takes the blue box from Fixadial1" lacks_colour $fixadial1 "$shot" $blue
wait_for "Tab gives Fixadial2 the blue box" has_colour $fixadial2 "$shot" $blue
# The digit typed next must be what changes Fixadial2, not the end of its focus paint.
wait_for "Fixadial2 holds still" steady $fixadial2_text
keep tab

xdotool key --window "$window" 7
wait_for "a typed digit changes Fixadial2" changed $fixadial2_text "$work/tab.png" "$shot"

finish
