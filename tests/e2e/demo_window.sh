#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the demo binary on a virtual X server shows its form, and the form really drew.
#   demo_window.sh DEMO_BINARY
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot=$work/demo.png
info=$work/window.txt
SCREENSHOT_DEMO_INFO=$info "$root/scripts/screenshot-demo.sh" "$demo" "$shot" >/dev/null

passed=0
failed=0
check() {  # check NAME ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then
    echo "ok   $1"; passed=$((passed + 1))
  else
    echo "FAIL $1: got '$2', want '$3'"; failed=$((failed + 1))
  fi
}
# A value the screenshot script wrote about the window.
fact() { sed -n "s/^$1=//p" "$info"; }
# The colour of one pixel as r,g,b.
pixel() { convert "$shot" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
# The darkest grey level (0..255) inside a box WxH+X+Y.
darkest() { convert "$shot" -crop "$1" +repage -colorspace gray -format "%[fx:int(255*minima)]" info:; }
is_dark() { [ "$(darkest "$1")" -lt 100 ] && echo dark || echo light; }
# Whether a box WxH+X+Y holds a pixel of exactly the given colour.
has_colour() {
  [ "$(convert "$shot" -crop "$1" +repage -fill black +opaque "$2" -format "%[fx:maxima>0?1:0]" info:)" = 1 ] \
    && echo yes || echo no
}

# The window, found by its caption: its own top-level window, all client area.
check "caption" "$(fact name)" "Fixadial Demo"
check "fixed size: smallest" "$(fact min_size)" "612x413"
check "fixed size: largest" "$(fact max_size)" "612x413"
check "centred across" "$(fact x)" "$((($(fact screen_width) - 612) / 2))"
check "centred down" "$(fact y)" "$((($(fact screen_height) - 413) / 2))"
check "client area in the screenshot" "$(identify -format '%wx%h' "$shot")" "612x413"
# What the form drew.
check "silver background" "$(pixel 5 5)" "192,192,192"
check "silver between the labels" "$(pixel 195 40)" "192,192,192"
check "text drawn inside Label1's box" "$(is_dark 161x49+24+16)" "dark"
check "text drawn inside Label4's box" "$(is_dark 161x65+24+120)" "dark"
check "nothing dark left of Label1" "$(is_dark 20x60+2+10)" "light"
check "nothing dark between Label1 and Label2" "$(is_dark 20x49+186+16)" "light"
check "sunken frame above Fixadial3: shadow" "$(pixel 470 67)" "128,128,128"
check "no frame above Fixadial1" "$(pixel 100 67)" "192,192,192"
check "memo text at the bottom" "$(is_dark 600x40+4+268)" "dark"
# What the controls drew: the first one has the focus and shows its active digit in a blue box.
check "Fixadial1's blue active digit" "$(has_colour 148x23+32+68 'rgb(0,0,255)')" "yes"
check "Fixadial1's digits" "$(is_dark 148x23+32+68)" "dark"
check "Fixadial4's aqua background" "$(has_colour 100x23+48+188 'rgb(0,255,255)')" "yes"
check "no blue box in the unfocused Fixadial3" "$(has_colour 104x23+424+68 'rgb(0,0,255)')" "no"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
