# SPDX-License-Identifier: MIT
"""A form made in Designer with the Fixadial plugin, in Python: through PyQt6.uic.loadUi and
through the code pyuic6 writes. The widget of the form is the package's FixadialWidget, with
the form's properties, and its signals connect (by name, too)."""
import runpy
import subprocess
import sys

import pytest
from PyQt6 import uic
from PyQt6.QtCore import pyqtSlot
from PyQt6.QtWidgets import QWidget

from conftest import Recorder
from fixadial import FixadialWidget

# As Designer saves it: the class and header the plugin declares, an enumeration's value as
# Class::Member, a QChar as <char><unicode>.
FORM = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Tuning</class>
 <widget class="QWidget" name="Tuning">
  <layout class="QVBoxLayout" name="column">
   <item>
    <widget class="FixadialWidget" name="frequency">
     <property name="decimals">
      <number>2</number>
     </property>
     <property name="maximum">
      <double>1000.000000000000000</double>
     </property>
     <property name="value">
      <double>12.500000000000000</double>
     </property>
     <property name="suffix">
      <string> kHz</string>
     </property>
     <property name="borderStyle">
      <enum>FixadialWidget::NoBorder</enum>
     </property>
     <property name="trackSpin">
      <bool>false</bool>
     </property>{extra}
    </widget>
   </item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget>
   <class>FixadialWidget</class>
   <extends>QWidget</extends>
   <header>fixadial/widget/FixadialWidget.h</header>
  </customwidget>
 </customwidgets>
 <resources/>
 <connections/>
</ui>
"""

SEPARATOR = """
     <property name="thousandSeparator">
      <char>
       <unicode>44</unicode>
      </char>
     </property>"""


class Tuning(QWidget):
    """A form's own class with a slot that QMetaObject.connectSlotsByName finds."""

    def __init__(self):
        super().__init__()
        self.tuned = []

    @pyqtSlot(float)
    def on_frequency_valueChanged(self, value):
        self.tuned.append(value)


def write_form(folder, extra=""):
    path = folder / "tuning.ui"
    path.write_text(FORM.format(extra=extra), encoding="utf-8")
    return path


def through_load_ui(path):
    form = Tuning()
    uic.loadUi(str(path), form)
    return form


def through_pyuic6(path):
    generated = path.with_name("ui_tuning.py")
    # What pyuic6 runs, with this interpreter.
    result = subprocess.run([sys.executable, "-m", "PyQt6.uic.pyuic", str(path), "-o",
                             str(generated)], capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    assert "from fixadial.widget.FixadialWidget import FixadialWidget" in generated.read_text()
    generated_form = runpy.run_path(str(generated))["Ui_Tuning"]

    # The generated class mixed into the form's own, as pyuic6's code is meant to be used.
    class Form(Tuning, generated_form):
        pass

    form = Form()
    form.setupUi(form)
    return form


LOADERS = [through_load_ui, through_pyuic6]


@pytest.mark.parametrize("load", LOADERS, ids=["loadUi", "pyuic6"])
def test_the_forms_widget_is_the_packages_class_with_the_forms_properties(app, tmp_path, load):
    form = load(write_form(tmp_path))
    widget = form.findChild(FixadialWidget, "frequency")
    assert widget is not None
    assert form.frequency is widget
    assert type(widget) is FixadialWidget and isinstance(widget, FixadialWidget)
    assert widget.metaObject().className() == "FixadialWidget"
    assert (widget.decimals(), widget.maximum(), widget.value()) == (2, 1000, 12.5)
    assert widget.suffix() == " kHz"
    assert widget.borderStyle() is FixadialWidget.BorderStyle.NoBorder
    assert widget.trackSpin() is False


@pytest.mark.parametrize("load", LOADERS, ids=["loadUi", "pyuic6"])
def test_the_forms_widget_signals_connect_by_name_and_by_hand(app, tmp_path, load):
    form = load(write_form(tmp_path))
    changes = Recorder(form.frequency.valueChanged)
    form.frequency.stepUp()
    form.frequency.setValue(2000)
    assert changes.values() == [13.5, 1000]
    assert form.tuned == [13.5, 1000], "on_frequency_valueChanged was connected by name"


@pytest.mark.parametrize("load", LOADERS, ids=["loadUi", "pyuic6"])
def test_a_forms_thousand_separator_is_lost_to_uic_with_a_warning(app, tmp_path, load):
    # PyQt6's uic reads <char> as its blank text: the form loads, the loss is told.
    with pytest.warns(UserWarning, match="uic passes a .ui file's <char> property"):
        form = load(write_form(tmp_path, SEPARATOR))
    assert form.frequency.thousandSeparator() == ""
    assert form.frequency.value() == 12.5, "the rest of the form is there"
