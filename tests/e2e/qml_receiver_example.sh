#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the receiver example in Qt Quick on a virtual X server, in a QGuiApplication. Real
# keys, clicks and a wheel turn on FixadialItem and on the Qt Quick Controls SpinBox and Slider
# beside it, and after each all three hold the same new frequency, as the example reports them.
#   qml_receiver_example.sh QML_RECEIVER_BINARY
# With RECEIVER_SHOTS naming a folder, a picture of the window after each step is kept there.
. "$(dirname "$0")/lib/session.sh"
. "$(dirname "$0")/lib/receiver.sh"
begin_session "$@"
start_receiver "$1"

agree "at start" 7100000
key Up
agree "Up on the item steps its kilohertz digit" 7101000
click $((cx + cw - 8)) $((cy + ch / 4))
agree "a click on the item's upper spin button" 7102000
click $((cx + cw - 8)) $((cy + ch * 3 / 4))
agree "a click on the item's lower spin button" 7101000
key 5
agree "a digit typed over the item's active digit" 7105000
key Tab
key Up
agree "Tab to the spin box, then Up on it" 7106000
# The spin box's up indicator is at its right end, above the down indicator (Fusion's look).
click $((sx + sw - 8)) $((sy + sh / 4))
agree "a click on the spin box's up indicator" 7107000
key Tab
key Right
agree "Tab to the slider, then Right on it" 7108000
key shift+Tab shift+Tab
key Down
agree "Shift+Tab back to the item, then Down on its hundreds digit" 7107900
wheel_up $((cx + cw / 2)) $((cy + ch / 2))
agree "a wheel turn over the item with the focus steps its hundreds digit" 7108000

echo "$passed passed"
