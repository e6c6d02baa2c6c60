#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: a negative value keeps its minus sign in view while the left arrow pads it, and a
# number too wide for its control shows the cut mark, on a virtual X server.
#   demo_sign_and_cut.sh DEMO_BINARY BOXES
# With FIXADIAL_E2E_SHOTS set to a folder, the pictures of the checked states are saved there.
. "$(dirname "$0")/lib/demo_checks.sh"
start_demo "$@"

# The ink of the font colour in a box, one "x y" line per near-black pixel (the blue box and
# the white digit on it are not ink of the font colour).
ink() {
  convert "$2" -crop "$1" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $3 < 90 && $4 < 90 && $5 < 90 { print $1, $2 }'
}
# The leftmost ink of a box, three columns wide, is a minus sign: a bar at most three rows
# high, where a digit's stroke is taller.
starts_with_a_bar() {
  ink "$1" "$2" | sort -n -k1,1 | awk '
    NR == 1 { left = $1; top = $2; bottom = $2 }
    $1 < left + 3 { if ($2 < top) top = $2; if ($2 > bottom) bottom = $2; n++ }
    END { exit !(n > 0 && bottom - top < 3) }'
}
# The leftmost ink of a box is the tip of a triangle pointing left: one pixel, then 3, then 5
# pixels high in the next columns.
starts_with_a_tip() {
  ink "$1" "$2" | sort -n -k1,1 | awk '
    NR == 1 { left = $1 }
    { count[$1 - left]++ }
    END { exit !(count[0] == 1 && count[1] == 3 && count[2] == 5) }'
}

blue='rgb(0,0,255)'

wait_for "the form draws the focused Fixadial1 with its blue box" has_colour $fixadial1 "$shot" $blue

# Fixadial6 (small bold font, no limits, 2145.23): to -900.00 with the hundreds active.
keys Tab Tab Tab Tab Tab
wait_for "Tab five times gives Fixadial6 the blue box" has_colour $fixadial6 "$shot" $blue
keep tab-to-fixadial6
keys Left Left Left ctrl+0 Down Down Down Right Up
wait_for "the keys change Fixadial6" changed $fixadial6_text "$work/tab-to-fixadial6.png" "$shot"
wait_for "Fixadial6 holds still at -900.00" steady $fixadial6_text
keep sign-at-minus-900
expect "-900.00 starts with its minus sign" starts_with_a_bar $fixadial6_area "$shot"

# The left arrow pads the number right of the sign until it stops.
keys Left Left Left Left Left Left Left Left Left Left
wait_for "the left arrows change Fixadial6" changed $fixadial6_text "$work/sign-at-minus-900.png" "$shot"
wait_for "Fixadial6 holds still after the left arrows" steady $fixadial6_text
keep sign-after-left-arrows
expect "the padded number still starts with its minus sign" starts_with_a_bar $fixadial6_area "$shot"

keys 1
wait_for "a typed 1 changes Fixadial6" changed $fixadial6_text "$work/sign-after-left-arrows.png" "$shot"
wait_for "Fixadial6 holds still after the typed 1" steady $fixadial6_text
keep sign-after-typed-1
expect "the typed number still starts with its minus sign" starts_with_a_bar $fixadial6_area "$shot"

# Fixadial3 (no limits, fixed width): the active digit to the millions, then up to 20,000,000.
keys Tab Tab Tab Tab
wait_for "Tab on to Fixadial3 gives it the blue box" has_colour $fixadial3 "$shot" $blue
wait_for "Fixadial3 holds still" steady $fixadial3_area
keep tab-to-fixadial3
keys Left Left Left Left Left Left Left Left Left Left
for _ in 1 2; do keys Up Up Up Up Up Up Up Up Up Up; done
wait_for "the keys change Fixadial3" changed $fixadial3_area "$work/tab-to-fixadial3.png" "$shot"
wait_for "Fixadial3 holds still at 20,000,000.00" steady $fixadial3_area
keep cut-mark-focused
expect "the cut-off active digit puts the blue box at the left edge" \
  has_colour $fixadial3_left_edge "$shot" $blue

keys Tab
wait_for "Tab takes the blue box from Fixadial3" lacks_colour $fixadial3 "$shot" $blue
wait_for "Fixadial3 holds still without the focus" steady $fixadial3_area
keep cut-mark-unfocused
expect "the number too wide starts with the cut mark" starts_with_a_tip $fixadial3_area "$shot"

finish
