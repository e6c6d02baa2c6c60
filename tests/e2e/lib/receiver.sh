# SPDX-License-Identifier: MIT
# What the receiver scripts share (the widget's example and the Qt Quick one), sourced after
# session.sh: the example started with --report on a virtual X server, the places of its three
# controls, and a step's check that all three hold the same new frequency.
#   start_receiver COMMAND...      the window, $report, and cx cy cw ch (the control), sx sy sw
#                                  sh (the spin box), lx ly lw lh (the slider) in the window
#   agree NAME HERTZ               waits until the last frequency reported is HERTZ in all three
#   key KEY...; click X Y; wheel_up X Y
# With RECEIVER_SHOTS naming a folder, a picture of the window after each step is kept there.

start_receiver() {
  report=$work/report.txt
  start_program "the window" Receiver "$report" "$@" --report
  # No window manager here: the window gets the keyboard focus from us.
  xdotool windowfocus "$window"
  # How long the example may take to show what a step expects; a loaded machine is slow.
  wait_seconds=20
  passed=0
  step=0
  shots=${RECEIVER_SHOTS:-}
  # Waits until the example has reported where its controls are.
  local deadline=$((SECONDS + wait_seconds))
  until grep -q '^geometry slider ' "$report"; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "FAIL no geometry reported" >&2; exit 1; }
    sleep 0.1
  done
  # x y width height of a control, in the window.
  read -r cx cy cw ch < <(sed -n 's/^geometry control //p' "$report")
  read -r sx sy sw sh < <(sed -n 's/^geometry spinbox //p' "$report")
  read -r lx ly lw lh < <(sed -n 's/^geometry slider //p' "$report")
}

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
# One notch of the wheel away from the user, with the pointer at X Y of the window.
wheel_up() { xdotool mousemove --window "$window" "$1" "$2" click 4; }
