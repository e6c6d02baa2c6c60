# SPDX-License-Identifier: MIT
"""What the Python tests share: one QApplication on Qt's offscreen platform (CTest sets
QT_QPA_PLATFORM), a host window with a line edit, the widget and another line edit, and a
recorder for an exception that reaches sys.excepthook."""
import os
import sys

import pytest
from PyQt6.QtCore import QDeadlineTimer, QEvent, QEventLoop, Qt
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QLineEdit, QVBoxLayout, QWidget

from fixadial import FixadialWidget


@pytest.fixture(scope="session")
def app():
    application = QApplication.instance() or QApplication([sys.argv[0]])
    yield application


def wait_until(done, timeout_ms=5000):
    """Runs the event loop until done() holds or the deadline passes; answers done()."""
    deadline = QDeadlineTimer(timeout_ms)
    while not done():
        if deadline.hasExpired():
            return False
        QApplication.processEvents(QEventLoop.ProcessEventsFlag.AllEvents, 20)
    return True


class Host(QWidget):
    """A window of a line edit, the widget (123.45 of 0 to 99999) and another line edit."""

    def __init__(self):
        super().__init__()
        self.before = QLineEdit("before")
        self.widget = FixadialWidget(maximum=99999, value=123.45)
        self.after = QLineEdit("after")
        column = QVBoxLayout(self)
        for child in (self.before, self.widget, self.after):
            column.addWidget(child)

    def focus_widget(self):
        self.widget.setFocus()
        assert wait_until(lambda: self.widget.focusProxy().hasFocus()), "no focus"

    def key(self, key, modifiers=Qt.KeyboardModifier.NoModifier):
        """A key pressed and released on whichever widget has the focus."""
        QTest.keyClick(QApplication.focusWidget(), key, modifiers)


@pytest.fixture
def host(app):
    window = Host()
    window.show()
    assert QTest.qWaitForWindowActive(window)
    yield window
    window.close()
    # Deleted now, not at some later turn of the event loop: each test starts without it.
    window.deleteLater()
    app.sendPostedEvents(None, QEvent.Type.DeferredDelete)


class Recorder:
    """The arguments of every emission of the signals it is connected to."""

    def __init__(self, *signals):
        self.calls = []
        for signal in signals:
            signal.connect(lambda *args: self.calls.append(args))

    def values(self):
        return [args[0] for args in self.calls]


@pytest.fixture
def excepthook():
    """Exceptions that reach sys.excepthook, as a PyQt program's own hook would see them; with
    the default hook PyQt6 aborts the program on an exception in a slot."""
    seen = []
    before = sys.excepthook
    sys.excepthook = lambda kind, value, trace: seen.append(value)
    yield seen
    sys.excepthook = before


def source_path(*parts):
    """A file of the source tree (CTest sets FIXADIAL_SOURCE_DIR)."""
    root = os.environ.get("FIXADIAL_SOURCE_DIR")
    if not root:
        pytest.fail("FIXADIAL_SOURCE_DIR is not set: the source tree these tests read")
    return os.path.join(root, *parts)
