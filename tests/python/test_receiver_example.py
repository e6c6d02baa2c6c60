# SPDX-License-Identifier: MIT
"""examples/python/receiver.py: the three widgets of its window stay in step whichever the user
works, and as a program it shows the window with the entry's active digit marked."""
import os
import runpy
import subprocess
import sys

import pytest
from PyQt6.QtCore import Qt
from PyQt6.QtGui import QImage
from PyQt6.QtTest import QTest

from conftest import source_path, wait_until

EXAMPLE = source_path("examples", "python", "receiver.py")


@pytest.fixture
def window(app):
    # The example's names, as a module of it would hold them (its main part does not run).
    receiver = runpy.run_path(str(EXAMPLE))
    shown = receiver["ReceiverWindow"]()
    shown.show()
    assert QTest.qWaitForWindowActive(shown)
    yield shown
    shown.close()


def key_up_on_entry(window):
    assert wait_until(window.entry.focusProxy().hasFocus)
    QTest.keyClick(window.entry.focusProxy(), Qt.Key.Key_Up)


@pytest.mark.parametrize(
    "work, hertz",
    [
        (key_up_on_entry, 7_101_000),
        (lambda w: w.spin_box.stepBy(3), 7_103_000),
        (lambda w: w.slider.setValue(12_345_678), 12_345_678),
        (lambda w: w.entry.setValue(40_000_000), 30_000_000),
    ],
    ids=["the Up key on the entry", "the spin box", "the slider", "the entry, clamped"],
)
def test_the_three_widgets_keep_in_step(window, work, hertz):
    work(window)
    assert window.entry.value() == hertz
    assert window.spin_box.value() == hertz
    assert window.slider.value() == hertz
    assert window.status.text() == f"Tuned to {hertz:,} Hz"


def test_the_program_shows_the_window_with_the_entrys_active_digit(tmp_path):
    shot = tmp_path / "receiver.png"
    result = subprocess.run([sys.executable, EXAMPLE, "--report", "--screenshot", str(shot)],
                            capture_output=True, text=True, env=os.environ, timeout=60)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines()[0] == "control=7100000 spinbox=7100000 slider=7100000"
    picture = QImage(str(shot))
    assert picture.width() >= 200 and picture.height() >= 100
    # The focused entry marks its active digit with a pure blue box; nothing else is that blue.
    blue = sum(1 for y in range(picture.height()) for x in range(picture.width())
               if picture.pixel(x, y) & 0xFFFFFF == 0x0000FF)
    assert blue >= 6 * 12
