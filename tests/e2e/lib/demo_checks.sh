# SPDX-License-Identifier: MIT
# What the end-to-end scripts on the demo share, sourced as their first line: each then starts
# with start_demo (the demo driven on a virtual X server) or start_screenshots (pictures taken
# by scripts/screenshot-demo.sh), given the script's arguments, DEMO_BINARY BOXES (BOXES: the
# build's tests/e2e/demo_boxes.sh, where the demo's objects are). The rest takes pictures of the
# window and checks boxes of them (lib/demo_boxes.sh names them), counting and reporting each
# step.
#
# Each script keeps FIXADIAL_E2E_SHOTS in mind through keep: with it set to a folder, the
# pictures of the checked states are saved there too (names begun with $shots_prefix, if set).
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/demo_boxes.sh"

# start_demo DEMO_BINARY BOXES: the script on its virtual X server, the demo running, its window
# in $window, the boxes loaded, a work folder in $work that goes when the script ends (kept, and
# said so, when a step failed).
start_demo() {
  demo_arguments "$@"
  begin_session "$@"
  start_program "the demo window" 'Fixadial Demo' - env FIXADIAL_NO_MODAL_ERRORS=1 "$demo"
  # The latest picture of the window.
  shot=$work/now.png
}
# start_screenshots DEMO_BINARY BOXES: the boxes loaded and a work folder in $work that goes
# when the script ends; scripts/screenshot-demo.sh "$demo" takes each picture on a virtual X
# server of its own.
start_screenshots() {
  demo_arguments "$@"
  new_work
}
demo_arguments() {
  [ $# = 2 ] || { echo "usage: $0 DEMO_BINARY BOXES" >&2; exit 2; }
  demo=$1
  load_boxes "$2"
}

# The application palette's colours as r,g,b in $palette_Button, $palette_Dark, ... (what the
# demo's spin buttons and 3-D frames are drawn in), from the palette probe the test is given.
load_palette() {
  eval "$(QT_QPA_PLATFORM=offscreen "${FIXADIAL_PALETTE_PROBE:?FIXADIAL_PALETTE_PROBE names no program}")"
}

# How long the demo may take to show what a step expects; a loaded machine is slow.
wait_seconds=20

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
  if [ -n "${FIXADIAL_E2E_SHOTS:-}" ]; then cp "$shot" "$FIXADIAL_E2E_SHOTS/${shots_prefix:-}$1.png"; fi
}
keys() { xdotool key --window "$window" "$@"; }
# The end of a script: the count, and failure when any step failed.
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
}
