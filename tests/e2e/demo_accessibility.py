#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A screen reader's view of the running demo, over AT-SPI (pyatspi).

    demo_accessibility.py check          every spin box: role, name, value, limits, step, focus
    demo_accessibility.py set NAME X     writes X to the value of the spin box called NAME
    demo_accessibility.py value NAME     prints the value of the spin box called NAME

Prints one line per check ("ok ..." or "FAIL ...") and exits 1 when a check failed, 2 when the
demo cannot be found on the accessibility bus.
"""
import sys
import time

import pyatspi

WINDOW_TITLE = "Fixadial Demo"
# The widest values a control without limits keeps: 2^120 - 2^67.
WIDEST = float(2**120 - 2**67)

# The six controls in Tab order, as the form's description leaves them: the name (the caption
# of the label above), value, minimum, maximum and step.
EXPECTED = [
    ("A Fixadial with eight decimals going from -10000 to +10000", 0.0, -10000.0, 10000.0, 0.001),
    ("A Fixadial with no decimals going from 0 to 65535", 0.0, 0.0, 65535.0, 1.0),
    ("A Fixadial with two decimals with no limit", 0.0, -WIDEST, WIDEST, 1.0),
    ("Same as above, but with Editor disabled and no thousand separators "
     "(use arrows or mouse only)", 0.0, -10000.0, 10000.0, 1.0),
    ("Same as above, but with large font size", 0.0, 0.0, 65535.0, 1.0),
    ("Same as above, with small font size", 2145.23, -WIDEST, WIDEST, 1.0),
]

failures = 0


def report(name, held, detail=""):
    global failures
    if held:
        print(f"ok   {name}")
    else:
        failures += 1
        print(f"FAIL {name}{': ' + detail if detail else ''}")


def find_window(timeout=20.0):
    """The demo's top-level frame, once the demo has joined the accessibility bus."""
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            try:
                for window in app:
                    if window is not None and window.name == WINDOW_TITLE:
                        return window
            except Exception:  # an application leaving the bus while it is walked
                continue
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.2)


def spin_boxes(window):
    """Every spin button under the window, in the order a walk of the tree meets them."""
    found = []

    def walk(node, depth):
        if node is None or depth > 20:
            return
        if node.getRole() == pyatspi.ROLE_SPIN_BUTTON:
            found.append(node)
        for child in node:
            walk(child, depth + 1)

    walk(window, 0)
    return found


def by_name(window, name):
    for box in spin_boxes(window):
        if box.name == name:
            return box
    return None


def check(window):
    boxes = spin_boxes(window)
    report("six spin buttons in the demo window", len(boxes) == 6, f"found {len(boxes)}")
    by = {box.name: box for box in boxes}
    for index, (name, value, minimum, maximum, step) in enumerate(EXPECTED, start=1):
        box = by.get(name)
        label = f"Fixadial{index}"
        report(f"{label} is named by its label: {name!r}", box is not None,
               f"names found: {sorted(by)}")
        if box is None:
            continue
        v = box.queryValue()
        got = (v.currentValue, v.minimumValue, v.maximumValue, v.minimumIncrement)
        print(f"     {label}: role {box.getRoleName()!r}, value {got[0]!r}, "
              f"minimum {got[1]!r}, maximum {got[2]!r}, step {got[3]!r}")
        report(f"{label} value, limits and step", got == (value, minimum, maximum, step),
               f"got {got}, want {(value, minimum, maximum, step)}")
        states = box.getState()
        report(f"{label} can take the focus", states.contains(pyatspi.STATE_FOCUSABLE))
        # The form gives the focus to the first control of its Tab order.
        report(f"{label} {'has' if index == 1 else 'lacks'} the focus",
               states.contains(pyatspi.STATE_FOCUSED) == (index == 1))


def main(argv):
    window = find_window()
    if window is None:
        print(f"FAIL no window called {WINDOW_TITLE!r} on the accessibility bus within 20 s")
        return 2
    command = argv[1] if len(argv) > 1 else "check"
    if command == "check":
        check(window)
    elif command in ("set", "value"):
        box = by_name(window, argv[2])
        if box is None:
            print(f"FAIL no spin button called {argv[2]!r}")
            return 1
        if command == "set":
            box.queryValue().currentValue = float(argv[3])
            print(f"     wrote {float(argv[3])!r} to {argv[2]!r}")
        else:
            print(repr(box.queryValue().currentValue))
    else:
        print(f"unknown command {command!r}", file=sys.stderr)
        return 2
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
