#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the receiver example on a virtual X server. Real keys and clicks on each of its
# three widgets (the control, the spin box, the slider), and after each all three hold the same
# new frequency, as the example reports them.
#   receiver_example.sh RECEIVER_COMMAND...
# (the C++ program, or the Python one: python3 examples/python/receiver.py)
# With RECEIVER_SHOTS naming a folder, a picture of the window after each step is kept there.
. "$(dirname "$0")/lib/session.sh"
. "$(dirname "$0")/lib/receiver.sh"
begin_session "$@"
start_receiver "$@"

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
