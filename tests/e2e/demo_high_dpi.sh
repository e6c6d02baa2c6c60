#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the demo on a virtual X server at Qt's scale factor 2 shows the same form at twice
# the pixels, drawn at that resolution: not the ratio-1 picture enlarged.
#   demo_high_dpi.sh DEMO_BINARY
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/screenshot-demo.sh" "$demo" "$work/x1.png" >/dev/null
QT_SCALE_FACTOR=2 "$root/scripts/screenshot-demo.sh" "$demo" "$work/x2.png" >/dev/null
if [ -n "${FIXADIAL_E2E_SHOTS:-}" ]; then cp "$work/x2.png" "$FIXADIAL_E2E_SHOTS/high_dpi_x2.png"; fi

passed=0
failed=0
check() {  # check NAME HELD(0/1)
  if [ "$2" = 0 ]; then echo "ok   $1"; passed=$((passed + 1)); else echo "FAIL $1"; failed=$((failed + 1)); fi
}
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

check "twice the pixels: 1224x826" "$(holds [ "$(identify -format '%wx%h' "$work/x2.png")" = 1224x826 ])"
# The same form in the same places: the ratio-2 picture shrunk by averaging is close to the
# ratio-1 picture once both are blurred a little (text is rendered apart at each size, so the
# edges of its strokes differ; a moved box or line would not blur away).
convert "$work/x2.png" -scale 50% -blur 0x1.5 "$work/down.png"
convert "$work/x1.png" -blur 0x1.5 "$work/x1_blurred.png"
rmse=$(compare -metric RMSE "$work/down.png" "$work/x1_blurred.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
check "the same layout as at ratio 1 (blurred RMSE $rmse)" "$(holds awk -v e="$rmse" 'BEGIN { exit !(e < 0.04) }')"
check "silver background" "$(holds [ "$(pixel 10 10)" = 192,192,192 ])"
check "sunken frame above Fixadial3, two pixels of shadow" "$(holds [ "$(pixel 940 134),$(pixel 940 135)" = 128,128,128,128,128,128 ])"
check "Fixadial1's blue active digit" "$(holds [ -n "$(convert "$work/x2.png" -crop 296x46+64+136 +repage -fill black +opaque 'rgb(0,0,255)' -format '%[fx:maxima>0?1:0]' info: | grep 1)" ])"
fine=$(fine_pixels 296x46+64+136)
check "Fixadial1's digits finer than a logical pixel ($fine fine pixels)" "$(holds [ "$fine" -gt 100 ])"
fine=$(fine_pixels 322x98+48+32)
check "Label1's text finer than a logical pixel ($fine fine pixels)" "$(holds [ "$fine" -gt 100 ])"
fine=$(fine_pixels 24x24+644+388)
check "the large-font control's up glyph finer than a logical pixel ($fine fine pixels)" "$(holds [ "$fine" -gt 4 ])"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
