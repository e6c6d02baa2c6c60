# SPDX-License-Identifier: MIT
# Sourced by the package tests, which give fail, ok and $work.
# The receiver example's window on the offscreen platform, saved to $1: the focused control
# marks its active digit with a pure blue box, a digit's cell wide and high; nothing else in the
# window is that blue.
check_receiver_window() {
  local program=$1 shot=$work/receiver.png
  QT_QPA_PLATFORM=offscreen "$program" --screenshot "$shot" || fail "the example did not run"
  [ -s "$shot" ] || fail "no picture of the window"
  local size width height box box_width box_height box_x box_y
  size=$(identify -format '%w %h' "$shot")
  read -r width height <<<"$size"
  [ "$width" -ge 200 ] && [ "$height" -ge 100 ] || fail "the window is only $size"
  box=$(convert "$shot" -fill black +opaque 'rgb(0,0,255)' -fill white -opaque 'rgb(0,0,255)' \
    -trim -format '%w %h %X %Y' info: 2>/dev/null || true)
  read -r box_width box_height box_x box_y <<<"$box"
  [ -n "${box_height:-}" ] && [ "$box_width" -ge 6 ] && [ "$box_height" -ge 12 ] &&
    [ "$box_width" -lt 60 ] && [ "$box_height" -lt 80 ] ||
    fail "no active-digit box of the control in the window (blue area: '$box')"
  ok "the window ($size) shows the control's active digit: ${box_width}x$box_height at $box_x,$box_y"
}
