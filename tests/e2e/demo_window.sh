#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the demo binary on a virtual X server shows its form, and the form really drew.
#   demo_window.sh DEMO_BINARY BOXES
. "$(dirname "$0")/lib/demo_checks.sh"
start_screenshots "$@"
load_palette
shot=$work/demo.png
info=$work/window.txt
SCREENSHOT_DEMO_INFO=$info "$root/scripts/screenshot-demo.sh" "$demo" "$shot" >/dev/null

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
colour_shown() { has_colour "$1" "$shot" "$2" && echo yes || echo no; }
# The form's client width and height.
read -r form_width form_height <<<"$(box_width "$form") $(box_height "$form")"

# The window, found by its caption: its own top-level window, all client area.
check "caption" "$(fact name)" "Fixadial Demo"
check "fixed size: smallest" "$(fact min_size)" "${form_width}x$form_height"
check "fixed size: largest" "$(fact max_size)" "${form_width}x$form_height"
check "centred across" "$(fact x)" "$((($(fact screen_width) - form_width) / 2))"
check "centred down" "$(fact y)" "$((($(fact screen_height) - form_height) / 2))"
check "client area in the screenshot" "$(identify -format '%wx%h' "$shot")" "${form_width}x$form_height"
# What the form drew.
check "silver background" "$(pixel 5 5)" "192,192,192"
check "silver between the labels" "$(pixel $between_labels_point)" "192,192,192"
check "text drawn inside Label1's box" "$(is_dark $label1)" "dark"
check "text drawn inside Label4's box" "$(is_dark $label4)" "dark"
check "nothing dark left of Label1" "$(is_dark $left_of_label1)" "light"
check "nothing dark between Label1 and Label2" "$(is_dark $between_labels)" "light"
check "sunken frame above Fixadial3: shadow" "$(pixel $above_fixadial3)" "$palette_Dark"
check "no frame above Fixadial1" "$(pixel $above_fixadial1)" "192,192,192"
check "memo text at the bottom" "$(is_dark $memo_text)" "dark"
# What the controls drew: the first one has the focus and shows its active digit in a blue box.
check "Fixadial1's blue active digit" "$(colour_shown $fixadial1 'rgb(0,0,255)')" "yes"
check "Fixadial1's digits" "$(is_dark $fixadial1)" "dark"
check "Fixadial4's aqua background" "$(colour_shown $fixadial4 'rgb(0,255,255)')" "yes"
check "no blue box in the unfocused Fixadial3" "$(colour_shown $fixadial3 'rgb(0,0,255)')" "no"
finish
