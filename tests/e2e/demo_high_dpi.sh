#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the demo on a virtual X server at Qt's scale factor 2 shows the same form at twice
# the pixels, drawn at that resolution: not the ratio-1 picture enlarged.
#   demo_high_dpi.sh DEMO_BINARY BOXES
. "$(dirname "$0")/lib/demo_checks.sh"
start_screenshots "$@"
load_palette
"$root/scripts/screenshot-demo.sh" "$demo" "$work/x1.png" >/dev/null
QT_SCALE_FACTOR=2 "$root/scripts/screenshot-demo.sh" "$demo" "$work/x2.png" >/dev/null
if [ -n "${FIXADIAL_E2E_SHOTS:-}" ]; then cp "$work/x2.png" "$FIXADIAL_E2E_SHOTS/high_dpi_x2.png"; fi

holds() { if "$@"; then echo 0; else echo 1; fi; }
# The colour of one pixel of the ratio-2 picture as r,g,b.
pixel() { convert "$work/x2.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
# The pixels of a box WxH+X+Y of the ratio-2 picture that differ from the same picture made of
# whole 2 x 2 blocks (each block the colour of its top-left pixel): detail finer than a logical
# pixel. An enlarged ratio-1 picture has none.
fine_pixels() {
  convert "$work/x2.png" -crop "$1" +repage "$work/box.png"
  convert "$work/box.png" -sample 50% -sample 200% "$work/blocks.png"
  compare -metric AE "$work/box.png" "$work/blocks.png" null: 2>&1 || true
}

# The places of the ratio-1 picture, at twice the pixels.
size2=$((2 * $(box_width "$form")))x$((2 * $(box_height "$form")))
read -r frame_x frame_y <<<"$above_fixadial3"
frame_x=$((2 * frame_x)) frame_y=$((2 * frame_y))
fixadial1_2=$(scaled "$fixadial1" 2)
label1_2=$(scaled "$label1" 2)
up_glyph_2=$(scaled "$fixadial5_up_glyph" 2)

report "twice the pixels: $size2" "$(holds [ "$(identify -format '%wx%h' "$work/x2.png")" = "$size2" ])"
# The same form in the same places: the ratio-2 picture shrunk by averaging is close to the
# ratio-1 picture once both are blurred a little (text is rendered apart at each size, so the
# edges of its strokes differ; a moved box or line would not blur away).
convert "$work/x2.png" -scale 50% -blur 0x1.5 "$work/down.png"
convert "$work/x1.png" -blur 0x1.5 "$work/x1_blurred.png"
rmse=$(compare -metric RMSE "$work/down.png" "$work/x1_blurred.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
report "the same layout as at ratio 1 (blurred RMSE $rmse)" "$(holds awk -v e="$rmse" 'BEGIN { exit !(e < 0.04) }')"
report "silver background" "$(holds [ "$(pixel 10 10)" = 192,192,192 ])"
report "sunken frame above Fixadial3, two pixels of shadow" "$(holds [ "$(pixel $frame_x $frame_y),$(pixel $frame_x $((frame_y + 1)))" = "$palette_Dark,$palette_Dark" ])"
report "Fixadial1's blue active digit" "$(holds [ -n "$(convert "$work/x2.png" -crop $fixadial1_2 +repage -fill black +opaque 'rgb(0,0,255)' -format '%[fx:maxima>0?1:0]' info: | grep 1)" ])"
fine=$(fine_pixels $fixadial1_2)
report "Fixadial1's digits finer than a logical pixel ($fine fine pixels)" "$(holds [ "$fine" -gt 100 ])"
fine=$(fine_pixels $label1_2)
report "Label1's text finer than a logical pixel ($fine fine pixels)" "$(holds [ "$fine" -gt 100 ])"
fine=$(fine_pixels $up_glyph_2)
report "the large-font control's up glyph finer than a logical pixel ($fine fine pixels)" "$(holds [ "$fine" -gt 4 ])"
finish
