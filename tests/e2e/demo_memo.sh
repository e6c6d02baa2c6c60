#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: a click gives the demo's memo the focus, the arrow keys then stay in the memo, and
# its keys bring the last line into view, on a virtual X server.
#   demo_memo.sh DEMO_BINARY BOXES
# With FIXADIAL_E2E_SHOTS set to a folder, the pictures of the checked states are saved there.
. "$(dirname "$0")/lib/demo_checks.sh"
start_demo "$@"

# Whether more pixels of a box differ between two pictures than a blinking caret makes: the
# memo's text itself moved.
text_moved() {
  local differing
  convert "$2" -crop "$1" +repage "$work/before-crop.png"
  convert "$3" -crop "$1" +repage "$work/after-crop.png"
  differing=$(compare -metric AE "$work/before-crop.png" "$work/after-crop.png" null: 2>&1 || true)
  [ "${differing%%.*}" -gt 200 ]
}
text_in_place() { ! text_moved "$@"; }

blue='rgb(0,0,255)'

wait_for "the form draws the focused Fixadial1 with its blue box" has_colour $fixadial1 "$shot" $blue
keep start

# Near the memo's top left, on its first line.
xdotool mousemove --window "$window" $memo_point click 1
wait_for "a click on the memo takes the blue box from Fixadial1" lacks_colour $fixadial1 "$shot" $blue
keep memo-clicked

# On Fixadial1 these would step it down and move its active digit.
keys Down Down Up Left
keys Page_Down
wait_for "Page Down in the memo moves its text" text_moved $memo_top "$work/memo-clicked.png" "$shot"
expect "the arrow keys in the memo leave the controls as they were" \
  unchanged $controls "$work/memo-clicked.png" "$shot"

keys ctrl+End
sleep 0.5
import -window "$window" "$shot"
keep memo-at-the-end
keys ctrl+Home
wait_for "Ctrl+Home brings the first lines back" \
  text_in_place $memo_top "$work/memo-clicked.png" "$shot"

finish
