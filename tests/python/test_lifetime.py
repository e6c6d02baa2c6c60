# SPDX-License-Identifier: MIT
"""Who owns the widget, and what Python sees when it goes: a widget given a parent belongs to
the parent, and once the parent deletes it the Python object raises RuntimeError; a slot may
delete the widget that called it; an exception in a Python slot reaches sys.excepthook and
leaves the widget working."""
import gc

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QEvent, Qt
from PyQt6.QtWidgets import QApplication, QVBoxLayout, QWidget

from conftest import Recorder, wait_until
from fixadial import FixadialWidget

Key = Qt.Key


def test_a_widget_with_a_parent_belongs_to_the_parent(app):
    parent = QWidget()
    FixadialWidget(parent, objectName="gain", value=3)
    gc.collect()
    # No Python reference is left, and the C++ widget lives on in its parent.
    child = parent.findChild(FixadialWidget, "gain")
    assert child is not None and child.value() == 3
    assert not sip.ispyowned(child)
    assert sip.ispyowned(FixadialWidget()), "one without a parent is Python's"


def delete_now(parent):
    sip.delete(parent)


def delete_later(parent):
    parent.deleteLater()
    QApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete)


def close_on_close(parent):
    parent.setAttribute(Qt.WidgetAttribute.WA_DeleteOnClose)
    parent.show()
    parent.close()
    QApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete)


@pytest.mark.parametrize("delete", [delete_now, delete_later, close_on_close])
@pytest.mark.parametrize("placed", ["parent", "layout"])
def test_a_widget_deleted_with_its_parent_raises_runtime_error(app, delete, placed):
    parent = QWidget()
    if placed == "parent":
        widget = FixadialWidget(parent)
    else:
        widget = FixadialWidget()
        QVBoxLayout(parent).addWidget(widget)
    widget.setValue(1)
    delete(parent)
    assert sip.isdeleted(widget)
    with pytest.raises(RuntimeError, match="has been deleted"):
        widget.value()


def step_up(host):
    host.widget.stepUp()


def write(host):
    host.widget.setValue(7)


def key_up(host):
    host.focus_widget()
    host.key(Key.Key_Up)


def key_return(host):
    host.focus_widget()
    host.key(Key.Key_Return)


@pytest.mark.parametrize(
    "signal, trigger",
    [("valueChanged", write), ("valueChanged", step_up), ("valueChanged", key_up),
     ("editingFinished", key_return)],
    ids=["a write", "stepUp", "the Up key", "Return"],
)
def test_a_slot_may_delete_the_widget_that_calls_it(host, signal, trigger):
    widget = host.widget
    calls = []

    def delete_it(*args):
        calls.append(args)
        sip.delete(widget)

    getattr(widget, signal).connect(delete_it)
    trigger(host)
    assert len(calls) == 1
    assert sip.isdeleted(widget)
    with pytest.raises(RuntimeError):
        widget.value()
    # The window goes on: the other widgets still take keys.
    host.after.setFocus()
    assert wait_until(host.after.hasFocus)
    host.key(Key.Key_X)
    assert host.after.text() == "afterx"


def test_an_exception_in_a_slot_reaches_the_excepthook_and_the_widget_goes_on(host, excepthook):
    seen = Recorder(host.widget.valueChanged)

    def fails(value):
        raise ValueError(f"refused {value}")

    host.widget.valueChanged.connect(fails)
    host.focus_widget()
    host.key(Key.Key_Up)
    host.key(Key.Key_Up)
    assert [str(error) for error in excepthook] == ["refused 124.45", "refused 125.45"]
    assert all(isinstance(error, ValueError) for error in excepthook)
    assert host.widget.value() == pytest.approx(125.45)
    assert seen.values() == pytest.approx([124.45, 125.45]), "every other slot still runs"
    host.widget.valueChanged.disconnect(fails)
    host.key(Key.Key_Down)
    assert host.widget.value() == pytest.approx(124.45)
    assert len(excepthook) == 2
