#!/usr/bin/env bash
# End to end: real keys and clicks reach the demo's controls on a virtual X server.
#   demo_input.sh DEMO_BINARY
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
demo=$1
if [ "${INSIDE_XVFB:-}" != 1 ]; then
  INSIDE_XVFB=1 exec "$root/scripts/with-xvfb.sh" "$0" "$demo"
fi
work=$(mktemp -d)
FIXADIAL_NO_MODAL_ERRORS=1 "$demo" &
demo_pid=$!
trap 'kill "$demo_pid" 2>/dev/null || true; wait "$demo_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Fixadial Demo$' | head -n 1 || true)
[ -n "$window" ] || { echo "the demo window did not appear" >&2; exit 1; }

# A picture of the window once it has stopped changing.
settled() {
  local out=$1 previous="" sum
  for _ in $(seq 1 50); do
    import -window "$window" "$out"
    sum=$(convert "$out" rgb:- | md5sum)
    [ "$sum" = "$previous" ] && [ "$(identify -format '%k' "$out")" -gt 2 ] && return 0
    previous=$sum
    sleep 0.2
  done
}
# Whether a box WxH+X+Y differs between two pictures.
box_sum() { convert "$2" -crop "$1" +repage rgb:- | md5sum; }
changed() { [ "$(box_sum "$1" "$2")" != "$(box_sum "$1" "$3")" ] && echo yes || echo no; }
has_colour() {
  [ "$(convert "$2" -crop "$1" +repage -fill black +opaque "$3" -format "%[fx:maxima>0?1:0]" info:)" = 1 ] \
    && echo yes || echo no
}
passed=0
failed=0
expect() {  # expect NAME CONDITION-RESULT(yes/no) WANT
  if [ "$2" = "$3" ]; then echo "ok   $1"; passed=$((passed + 1))
  else echo "FAIL $1: got '$2', want '$3'"; failed=$((failed + 1)); fi
}

# The controls' boxes; the *_text ones stop above its text's bottom rows, where the blinking
# caret of the focused control may or may not be drawn when a picture is taken.
fixadial1_text=148x16+32+68
fixadial1=148x23+32+68
fixadial2=63x23+256+68
fixadial2_text=63x16+256+68
fixadial3=104x23+424+68

settled "$work/start.png"
xdotool key --window "$window" Up
settled "$work/up.png"
expect "Up arrow changes what the focused Fixadial1 shows" \
  "$(changed $fixadial1_text "$work/start.png" "$work/up.png")" yes
expect "Up arrow leaves Fixadial3 as it was" \
  "$(changed $fixadial3 "$work/start.png" "$work/up.png")" no

xdotool key --window "$window" Down
settled "$work/down.png"
expect "Down arrow brings Fixadial1 back" \
  "$(changed $fixadial1_text "$work/start.png" "$work/down.png")" no

xdotool key --window "$window" Tab
settled "$work/tab.png"
expect "Tab takes the blue box from Fixadial1" "$(has_colour $fixadial1 "$work/tab.png" 'rgb(0,0,255)')" no
expect "Tab gives Fixadial2 the blue box" "$(has_colour $fixadial2 "$work/tab.png" 'rgb(0,0,255)')" yes

xdotool key --window "$window" 7
settled "$work/typed.png"
expect "a typed digit changes Fixadial2" \
  "$(changed $fixadial2_text "$work/tab.png" "$work/typed.png")" yes

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
