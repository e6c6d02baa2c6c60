#!/usr/bin/env bash
# End to end: the demo as a screen reader sees it, over the AT-SPI accessibility bus on a virtual
# X server. Its six controls are spin buttons named by their labels, with their values, limits,
# steps and focus; a value written through the AT-SPI value interface shows on screen and reads
# back, clamped to the control's limits.
#   demo_accessibility.sh DEMO_BINARY
# With FIXADIAL_E2E_SHOTS set to a folder, the pictures of the checked states are saved there.
# Exits 77 (skipped) only when what it stands on cannot be had: Python's AT-SPI binding
# (pyatspi), or the session and accessibility buses (scripts/with-accessibility-bus.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
demo=$1
if [ "${INSIDE_XVFB:-}" != 1 ]; then
  # Debian's binding belongs to the system's Python, whatever else is first on the PATH.
  python=${FIXADIAL_PYTHON:-/usr/bin/python3}
  if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: $python cannot import pyatspi (Debian package python3-pyatspi)" >&2
    exit 77
  fi
  FIXADIAL_PYTHON=$python INSIDE_XVFB=1 exec "$root/scripts/with-xvfb.sh" \
    "$root/scripts/with-accessibility-bus.sh" "$0" "$demo"
fi
reader() { "$FIXADIAL_PYTHON" "$root/tests/e2e/demo_accessibility.py" "$@"; }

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

wait_seconds=20
shot=$work/now.png

box_sum() { convert "$2" -crop "$1" +repage rgb:- | md5sum; }
changed() { [ "$(box_sum "$1" "$2")" != "$(box_sum "$1" "$3")" ]; }
unchanged() { ! changed "$@"; }
has_colour() {
  [ "$(convert "$2" -crop "$1" +repage -fill black +opaque "$3" -format "%[fx:maxima>0?1:0]" info:)" = 1 ]
}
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
expect() {
  local name=$1; shift
  if "$@"; then report "$name" 0; else report "$name" 1; fi
}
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
keep() {
  cp "$shot" "$work/$1.png"
  if [ -n "${FIXADIAL_E2E_SHOTS:-}" ]; then cp "$shot" "$FIXADIAL_E2E_SHOTS/accessibility_$1.png"; fi
}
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

fixadial1=148x23+32+68
fixadial1_text=148x16+32+68
fixadial2=63x23+256+68
fixadial5=107x37+232+188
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

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
