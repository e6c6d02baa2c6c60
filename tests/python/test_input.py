# SPDX-License-Identifier: MIT
"""Real input through Qt: key events from PyQt6.QtTest on the focused widget, held keys, the
wheel, editingFinished, and a Python subclass's event handler in the key path."""
import pytest
from PyQt6.QtCore import QCoreApplication, QEvent, QPoint, QPointF, Qt
from PyQt6.QtGui import QKeyEvent, QWheelEvent
from PyQt6.QtTest import QTest

from conftest import Host, Recorder, wait_until
from fixadial import FixadialWidget

Key = Qt.Key
CTRL = Qt.KeyboardModifier.ControlModifier


@pytest.mark.parametrize(
    "keys, value, place, reported",
    [
        pytest.param([Key.Key_Up], 124.45, 0, [124.45], id="Up steps the active digit"),
        pytest.param([Key.Key_Down], 122.45, 0, [122.45], id="Down steps it back"),
        pytest.param([Key.Key_Left, Key.Key_Up], 133.45, 1, [133.45], id="Left then Up: tens"),
        pytest.param([Key.Key_Right, Key.Key_Down], 123.35, -1, [123.35],
                     id="Right then Down: tenths"),
        pytest.param([Key.Key_7], 127.45, -1, [127.45],
                     id="a typed digit overwrites the active one and moves right"),
        pytest.param([Key.Key_9, Key.Key_8], 129.85, -2, [129.45, 129.85],
                     id="typed digits go on rightwards"),
        pytest.param([(Key.Key_0, CTRL)], 123, 0, [123],
                     id="Ctrl+0 zeroes the digits right of the active one"),
    ],
)
def test_keys_work_on_the_active_digit(host, keys, value, place, reported):
    host.focus_widget()
    changes = Recorder(host.widget.valueChanged)
    for key in keys:
        host.key(*key) if isinstance(key, tuple) else host.key(key)
    assert host.widget.value() == pytest.approx(value)
    assert host.widget.digitPosition() == place
    assert changes.values() == pytest.approx(reported)


def test_typed_digits_do_nothing_while_the_editor_is_off(host):
    host.widget.setEditorEnabled(False)
    host.focus_widget()
    host.key(Key.Key_7)
    host.key(Key.Key_Up)
    assert host.widget.value() == pytest.approx(124.45), "the arrow keys still step"


@pytest.mark.parametrize(
    "track, while_held, after_release",
    [(True, [124.45, 125.45, 126.45], []), (False, [], [126.45])],
    ids=["trackSpin on: every step", "trackSpin off: once, when the spin ends"],
)
def test_a_held_key_reports_as_track_spin_says(host, track, while_held, after_release):
    host.widget.setTrackSpin(track)
    host.focus_widget()
    target = host.widget.focusProxy()
    changes = Recorder(host.widget.valueChanged)
    for repeat in (False, True, True):
        press = QKeyEvent(QEvent.Type.KeyPress, Key.Key_Up, Qt.KeyboardModifier.NoModifier, "",
                          repeat)
        QCoreApplication.sendEvent(target, press)
    assert changes.values() == pytest.approx(while_held)
    changes.calls.clear()
    release = QKeyEvent(QEvent.Type.KeyRelease, Key.Key_Up, Qt.KeyboardModifier.NoModifier)
    QCoreApplication.sendEvent(target, release)
    assert changes.values() == pytest.approx(after_release)
    assert host.widget.value() == pytest.approx(126.45)


def wheel(widget, delta):
    target = widget.focusProxy()
    at = QPoint(20, widget.height() // 2)
    event = QWheelEvent(QPointF(at), QPointF(target.mapToGlobal(at)), QPoint(), QPoint(0, delta),
                        Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier,
                        Qt.ScrollPhase.NoScrollPhase, False)
    QCoreApplication.sendEvent(target, event)


@pytest.mark.parametrize(
    "track, reported",
    [(True, [133.45, 143.45, 153.45]), (False, [153.45])],
    ids=["trackSpin on: every notch", "trackSpin off: once, when the wheel rests"],
)
def test_the_wheel_steps_the_focused_widget(host, track, reported):
    host.widget.setTrackSpin(track)
    host.widget.setDigitPosition(1)
    host.focus_widget()
    changes = Recorder(host.widget.valueChanged)
    for _ in range(3):
        wheel(host.widget, 120)
    assert host.widget.value() == pytest.approx(153.45)
    # A burst of turns is one spin, which ends when the wheel has rested.
    assert wait_until(lambda: len(changes.calls) == len(reported))
    assert changes.values() == pytest.approx(reported)


def test_the_wheel_leaves_a_widget_without_the_focus_alone(host):
    host.before.setFocus()
    assert wait_until(host.before.hasFocus)
    changes = Recorder(host.widget.valueChanged)
    wheel(host.widget, 120)
    assert host.widget.value() == pytest.approx(123.45)
    assert changes.calls == []


@pytest.mark.parametrize(
    "keys, before_leaving, after_leaving",
    [
        pytest.param([], 0, 0, id="no change, no finish"),
        pytest.param([Key.Key_Up], 0, 1, id="a step, then the focus leaves"),
        pytest.param([Key.Key_Up, Key.Key_Down], 0, 0, id="up and back down"),
        pytest.param([Key.Key_Return], 1, 1, id="Return finishes at once"),
        pytest.param([Key.Key_Up, Key.Key_Enter], 1, 1, id="Enter after a step, once"),
    ],
)
def test_editing_finishes_at_enter_or_when_the_focus_leaves_changed(host, keys, before_leaving,
                                                                    after_leaving):
    host.focus_widget()
    finished = Recorder(host.widget.editingFinished)
    for key in keys:
        host.key(key)
    assert len(finished.calls) == before_leaving
    host.key(Key.Key_Tab)
    assert wait_until(host.after.hasFocus)
    assert len(finished.calls) == after_leaving


class Subclass(FixadialWidget):
    """A Python subclass that watches the keys the control leaves to its host."""

    def __init__(self, **properties):
        super().__init__(**properties)
        self.passed_on = []

    def keyPressEvent(self, event):
        self.passed_on.append(event.key())
        super().keyPressEvent(event)


def test_a_subclass_sees_the_keys_the_control_passes_on_and_super_handles_them(app):
    host = Host()
    host.layout().replaceWidget(host.widget, Subclass(maximum=99999, value=123.45))
    host.widget.deleteLater()
    host.widget = host.findChild(Subclass)
    host.show()
    assert QTest.qWaitForWindowActive(host)
    host.focus_widget()
    finished = Recorder(host.widget.editingFinished)
    host.key(Key.Key_Up)
    host.key(Key.Key_Return)
    assert host.widget.value() == pytest.approx(124.45)
    assert host.widget.passed_on == [Key.Key_Return], "Up is the control's own"
    assert len(finished.calls) == 1, "FixadialWidget.keyPressEvent ran through super()"
    host.close()
