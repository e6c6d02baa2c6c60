# SPDX-License-Identifier: MIT
# Where the end-to-end scripts look in the demo's window. Every place comes from the boxes the
# build reads out of the demo's stored description (DemoBoxes.cmake, into the build's
# tests/e2e/demo_boxes.sh); the parts of them the checks look at are cut from those here, so a
# control moved in the description moves every check on it.
#
# A box is WxH+X+Y in the window's pictures, as ImageMagick's crops take it; a point is "X Y".

# box W H X Y: the box of these numbers; none that is empty or lies left of or above the window.
box() {
  if [ "$1" -le 0 ] || [ "$2" -le 0 ] || [ "$3" -lt 0 ] || [ "$4" -lt 0 ]; then
    echo "no such box: $1x$2+$3+$4" >&2
    return 1
  fi
  echo "$1x$2+$3+$4"
}
# The numbers of a box.
box_width() { local w h x y; IFS='x+' read -r w h x y <<<"$1"; echo "$w"; }
box_height() { local w h x y; IFS='x+' read -r w h x y <<<"$1"; echo "$h"; }
box_left() { local w h x y; IFS='x+' read -r w h x y <<<"$1"; echo "$x"; }
box_top() { local w h x y; IFS='x+' read -r w h x y <<<"$1"; echo "$y"; }
box_right() { echo $(($(box_left "$1") + $(box_width "$1"))); }  # the first column past it
box_bottom() { echo $(($(box_top "$1") + $(box_height "$1"))); }  # the first row past it
# inset BOX LEFT TOP RIGHT BOTTOM: the box less that many pixels on each side.
inset() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  box $((w - $2 - $4)) $((h - $3 - $5)) $((x + $2)) $((y + $3))
}
# top_rows BOX N, left_columns BOX N: its first N rows, its first N columns.
top_rows() { box "$(box_width "$1")" "$2" "$(box_left "$1")" "$(box_top "$1")"; }
left_columns() { box "$2" "$(box_height "$1")" "$(box_left "$1")" "$(box_top "$1")"; }
# point BOX DX DY: the point DX right of and DY below the box's top left corner.
point() { echo "$(($(box_left "$1") + $2)) $(($(box_top "$1") + $3))"; }
# scaled BOX FACTOR: the box at FACTOR device pixels to a logical one each way.
scaled() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  box $((w * $2)) $((h * $2)) $((x * $2)) $((y * $2))
}

# load_boxes FILE: the demo's boxes from the file the build wrote, and the parts cut from them.
load_boxes() {
  [ -f "${1:-}" ] || {
    echo "FAIL no boxes of the demo's objects at '${1:-}' (the build's tests/e2e/demo_boxes.sh)" >&2
    exit 1
  }
  . "$1"
  form=$box_DemoForm
  label1=$box_Label1
  label2=$box_Label2
  label4=$box_Label4
  fixadial1=$box_Fixadial1
  fixadial2=$box_Fixadial2
  fixadial3=$box_Fixadial3
  fixadial4=$box_Fixadial4
  fixadial5=$box_Fixadial5
  fixadial6=$box_Fixadial6
  memo=$box_Memo1

  # The *_text boxes stop above the text's bottom rows, where the blinking caret of the focused
  # control may or may not be drawn when a picture is taken.
  fixadial1_text=$(inset "$fixadial1" 0 0 0 7)
  fixadial2_text=$(inset "$fixadial2" 0 0 0 7)
  # The *_area boxes are the text areas: inside the border, left of the spin buttons.
  fixadial3_area=$(inset "$fixadial3" 1 3 15 5)
  fixadial6_area=$(inset "$fixadial6" 1 1 12 1)
  fixadial6_text=$(inset "$fixadial6_area" 0 0 0 5)
  # Where a number cut off on the left shows its active digit: the text area's first three
  # columns, above its bottom row.
  fixadial3_left_edge=$(left_columns "$(inset "$fixadial3_area" 0 0 0 1)" 3)
  # A square in the upper spin button of the large-font Fixadial5, round its glyph.
  fixadial5_up_glyph=$(box 12 12 $(($(box_right "$fixadial5") - 17)) \
    $(($(box_top "$fixadial5") + 6)))

  # The form above the memo, clear of it by 24 rows.
  controls=$(top_rows "$form" $(($(box_top "$memo") - 24)))
  # The memo's first text lines, inside its edge.
  memo_top=$(top_rows "$(inset "$memo" 4 2 8 0)" 50)
  memo_text=$(top_rows "$(inset "$memo" 4 4 8 0)" 40)
  # The background next to the labels: left of Label1 (from 2 columns in from the window's edge
  # to 2 short of the label, from 6 rows above it to 5 below it), and between Label1 and Label2.
  left_of_label1=$(box $(($(box_left "$label1") - 4)) $(($(box_height "$label1") + 11)) 2 \
    $(($(box_top "$label1") - 6)))
  between_labels=$(box $(($(box_left "$label2") - 2 - $(box_right "$label1") - 1)) \
    "$(box_height "$label1")" $(($(box_right "$label1") + 1)) "$(box_top "$label1")")

  # On the text of Fixadial1 and Fixadial3, left of their spin buttons: where the mouse goes over
  # them; and the same columns in the row just above each, where a sunken frame draws its
  # shadow.
  fixadial1_point=$(point "$fixadial1" 68 8)
  fixadial3_point=$(point "$fixadial3" 46 8)
  above_fixadial1=$(point "$fixadial1" 68 -1)
  above_fixadial3=$(point "$fixadial3" 46 -1)
  # Near the memo's top left, on its first line.
  memo_point=$(point "$memo" 40 11)
  # In the background between Label1 and Label2.
  between_labels_point=$(point "$between_labels" 9 24)
}
