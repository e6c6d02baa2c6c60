#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the demo as a screen reader sees it, over the AT-SPI accessibility bus on a virtual
# X server. Its six controls are spin buttons named by their labels, with their values, limits,
# steps and focus; a value written through the AT-SPI value interface shows on screen and reads
# back, clamped to the control's limits.
#   demo_accessibility.sh DEMO_BINARY BOXES
# With FIXADIAL_E2E_SHOTS set to a folder, the pictures of the checked states are saved there.
# Exits 77 (skipped) only when what it stands on cannot be had: Python's AT-SPI binding
# (pyatspi), or the session and accessibility buses (scripts/with-accessibility-bus.sh).
. "$(dirname "$0")/lib/demo_checks.sh"
if ! inside_xvfb; then
  # Debian's binding belongs to the system's Python, whatever else is first on the PATH.
  export FIXADIAL_PYTHON=${FIXADIAL_PYTHON:-/usr/bin/python3}
  if ! "$FIXADIAL_PYTHON" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: $FIXADIAL_PYTHON cannot import pyatspi (Debian package python3-pyatspi)" >&2
    exit 77
  fi
fi
xvfb_wrapper=("$root/scripts/with-accessibility-bus.sh")
start_demo "$@"
shots_prefix=accessibility_
reader() { "$FIXADIAL_PYTHON" "$root/tests/e2e/demo_accessibility.py" "$@"; }

# The reader's own checks, each line shown and counted.
read_checks() {
  local output status=0
  output=$(reader "$@") || status=$?
  echo "$output"
  passed=$((passed + $(grep -c '^ok ' <<<"$output" || true)))
  failed=$((failed + $(grep -c '^FAIL ' <<<"$output" || true)))
  [ "$status" -lt 2 ] || { echo "$passed passed, $failed failed; the reader found no demo"; exit 1; }
}
# What the reader reads as a spin button's value.
value_of() { reader value "$1"; }

blue='rgb(0,0,255)'
name2="A Fixadial with no decimals going from 0 to 65535"
name5="Same as above, but with large font size"

wait_for "the form draws the focused Fixadial1 with its blue box" has_colour $fixadial1 "$shot" $blue
wait_for "the controls hold still" steady $fixadial1_text $fixadial2 $fixadial5
keep start

read_checks check

reader set "$name2" 4321 >/dev/null
wait_for "a value written over AT-SPI changes what Fixadial2 shows" \
  changed $fixadial2 "$work/start.png" "$shot"
wait_for "Fixadial2 holds still" steady $fixadial2
keep written
expect "Fixadial2 reads back 4321" [ "$(value_of "$name2")" = "4321.0" ]
expect "the write leaves Fixadial5 as it was" unchanged $fixadial5 "$work/start.png" "$shot"
expect "the focus stays with Fixadial1" has_colour $fixadial1 "$shot" $blue

reader set "$name5" 70000 >/dev/null
wait_for "a value above the maximum changes what Fixadial5 shows" \
  changed $fixadial5 "$work/written.png" "$shot"
wait_for "Fixadial5 holds still" steady $fixadial5
keep clamped
expect "Fixadial5 reads back its maximum, 65535" [ "$(value_of "$name5")" = "65535.0" ]

finish
