#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the receiver example on a virtual X server. Real keys and clicks on each of its
# three widgets (the control, the spin box, the slider), and after each all three hold the same
# new frequency, as the example reports them.
#   receiver_example.sh RECEIVER_COMMAND...
# (the C++ program, or the Python one: python3 examples/python/receiver.py)
# With RECEIVER_SHOTS naming a folder, a picture of the window after each step is kept there.
. "$(dirname "$0")/lib/session.sh"
begin_session "$@"
report=$work/report.txt
start_program "the window" Receiver "$report" "$@" --report
# No window manager here: the window gets the keyboard focus from us.
xdotool windowfocus "$window"

# How long the example may take to show what a step expects; a loaded machine is slow.
wait_seconds=20
passed=0
step=0
shots=${RECEIVER_SHOTS:-}

# Waits until the example has reported where its widgets are.
deadline=$((SECONDS + wait_seconds))
until grep -q '^geometry slider ' "$report"; do
  [ "$SECONDS" -lt "$deadline" ] || { echo "FAIL no geometry reported" >&2; exit 1; }
  sleep 0.1
done
# x y width height of a widget, in the window.
read -r cx cy cw ch < <(sed -n 's/^geometry control //p' "$report")
read -r sx sy sw sh < <(sed -n 's/^geometry spinbox //p' "$report")
read -r lx ly lw lh < <(sed -n 's/^geometry slider //p' "$report")

# agree NAME HERTZ: waits until the last frequency reported is HERTZ in all three widgets.
agree() {
  local want="control=$2 spinbox=$2 slider=$2" last=""
  local deadline=$((SECONDS + wait_seconds))
  while :; do
    last=$(grep '^control=' "$report" | tail -n 1)
    [ "$last" = "$want" ] && break
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "FAIL $1: last reported '$last', want '$want'"
      echo "$passed passed; the steps after this one were not run"
      exit 1
    fi
    sleep 0.1
  done
  echo "ok   $1: $2 Hz in all three"
  passed=$((passed + 1))
  step=$((step + 1))
  if [ -n "$shots" ]; then
    mkdir -p "$shots"
    import -window "$window" "$shots/$(printf '%02d' "$step")-$(echo "$1" | tr -c 'a-zA-Z0-9\n' '-').png"
  fi
}
key() { xdotool key --window "$window" "$@"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

agree "at start" 7100000
key Up
agree "Up on the control steps its kilohertz digit" 7101000
click $((cx + cw - 8)) $((cy + ch / 4))
agree "a click on the control's upper spin button" 7102000
click $((cx + cw - 8)) $((cy + ch * 3 / 4))
agree "a click on the control's lower spin button" 7101000
key 5
agree "a digit typed over the control's active digit" 7105000
key Tab
key Up
agree "Tab to the spin box, then Up on it" 7106000
click $((sx + sw - 8)) $((sy + sh / 4))
agree "a click on the spin box's up arrow" 7107000
# The groove runs along the slider's top; its ticks are below.
click $((lx + lw * 9 / 10)) $((ly + lh / 4))
agree "a click on the slider's groove right of its handle" 7207000
key Right
agree "Right on the slider" 7208000
key shift+Tab shift+Tab
key Down
agree "Shift+Tab back to the control, then Down on its hundreds digit" 7207900

echo "$passed passed"
