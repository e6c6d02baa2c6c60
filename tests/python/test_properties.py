# SPDX-License-Identifier: MIT
"""The widget's interface from Python: every property, slot and signal of the C++ header,
documented and in the type stubs; properties as keyword arguments; the limits' clamping; the
thousand separator as a Python string; BorderStyle as a Python enum."""
import ast
import enum
import importlib.metadata
import math
import os
import re

import pytest
import fixadial
from conftest import Recorder, source_path
from fixadial import FixadialWidget

HEADER = source_path("widget", "include", "fixadial", "widget", "FixadialWidget.h")


def header_interface():
    """The names the C++ header declares: each Q_PROPERTY's reader, writer and notify signal,
    and every function of its public, public Q_SLOTS and Q_SIGNALS sections."""
    with open(HEADER, encoding="utf-8") as file:
        text = re.sub(r"//[^\n]*", "", file.read())
    names = set()
    for declaration in re.findall(r"Q_PROPERTY\(([^)]*)\)", text):
        words = declaration.split()
        for keyword in ("READ", "WRITE", "NOTIFY"):
            if keyword in words:
                names.add(words[words.index(keyword) + 1])
    body = text[text.index("class FIXADIAL_WIDGET_EXPORT FixadialWidget") :]
    sections = re.split(r"^(public|protected|private|public Q_SLOTS|Q_SIGNALS):", body, flags=re.M)
    for kind, section in zip(sections[1::2], sections[2::2]):
        if kind in ("public", "public Q_SLOTS", "Q_SIGNALS"):
            names.update(re.findall(r"(?:^|\s)~?(\w+)\(", section))
    # The constructor and destructor, and what has no place in Python: the C++ control
    # underneath (the class library has no binding).
    return sorted(names - {"FixadialWidget", "control", "Q_ENUM"})


INTERFACE = header_interface()


def stub_names():
    with open(fixadial._fixadial.__file__.replace(".abi3.so", ".pyi"), encoding="utf-8") as file:
        tree = ast.parse(file.read())
    (cls,) = [n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "FixadialWidget"]
    names = set()
    for node in cls.body:
        if isinstance(node, ast.FunctionDef):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
        elif isinstance(node, ast.ClassDef):
            names.add(node.name)
    return names


def test_the_header_is_read_whole():
    # What the parse must find, so that a change of the header's layout cannot empty the table.
    for name in ("value", "setValue", "valueChanged", "editingFinished", "setRange", "stepBy",
                 "borderStyle", "sizeHint"):
        assert name in INTERFACE


@pytest.mark.parametrize("name", INTERFACE)
def test_every_name_of_the_header_is_bound_documented_and_typed(app, name):
    widget = FixadialWidget()
    member = getattr(widget, name)
    doc = member.__doc__ or ""
    # A bound method's or signal's docstring opens with its signature; text must follow.
    assert len(doc.strip().splitlines()) > 1, f"{name} has no docstring: {doc!r}"
    assert name in stub_names(), f"{name} is not in _fixadial.pyi"


@pytest.mark.parametrize(
    "name, value, reader",
    [
        ("decimals", 3, "decimals"),
        ("minimum", -60.0, "minimum"),
        ("maximum", 30.0, "maximum"),
        ("value", 12.5, "value"),
        ("increment", 10.0, "increment"),
        ("digitPosition", -1, "digitPosition"),
        ("thousandSeparator", ",", "thousandSeparator"),
        ("prefix", "$ ", "prefix"),
        ("suffix", " dB", "suffix"),
        ("autoSize", False, "autoSize"),
        ("borderStyle", FixadialWidget.BorderStyle.NoBorder, "borderStyle"),
        ("trackSpin", False, "trackSpin"),
        ("editorEnabled", False, "editorEnabled"),
    ],
)
def test_a_keyword_argument_writes_its_property(app, name, value, reader):
    widget = FixadialWidget(**{name: value})
    assert getattr(widget, reader)() == value
    assert widget.property(name) == value


def test_keyword_arguments_together_and_a_slot_for_a_signal(app):
    seen = []
    widget = FixadialWidget(decimals=2, minimum=-60, maximum=30, valueChanged=seen.append)
    assert (widget.decimals(), widget.minimum(), widget.maximum()) == (2, -60, 30)
    widget.setValue(-12.25)
    assert seen == [-12.25]


def test_an_unknown_keyword_is_refused(app):
    with pytest.raises(TypeError, match="decimal"):
        FixadialWidget(decimal=2)


INF = math.inf
LARGEST = 2.0**120 - 2.0**67


@pytest.mark.parametrize(
    "start, write, value, reported",
    [
        pytest.param({}, lambda w: w.setValue(31), 30, [30], id="above the maximum"),
        pytest.param({}, lambda w: w.setValue(-60.5), -60, [-60], id="below the minimum"),
        pytest.param({}, lambda w: w.setValue(5), 5, [], id="the value it holds"),
        pytest.param({}, lambda w: w.setValue(math.nan), 5, [], id="NaN is ignored"),
        pytest.param({}, lambda w: w.setMaximum(2), 2, [2], id="a maximum below the value"),
        pytest.param({}, lambda w: w.setMinimum(7), 7, [7], id="a minimum above the value"),
        pytest.param({}, lambda w: w.setRange(10, 20), 10, [10], id="a range above, once"),
        pytest.param({}, lambda w: w.setRange(-1, 1), 1, [1], id="a range below, once"),
        pytest.param({}, lambda w: w.stepBy(40), 30, [6, 7] + list(range(8, 31)),
                     id="steps stop at the maximum"),
        pytest.param({"minimum": 0, "maximum": 0}, lambda w: w.setValue(1e9), 1e9, [1e9],
                     id="equal limits are none"),
        pytest.param({"minimum": 0, "maximum": 0}, lambda w: w.setValue(INF), LARGEST,
                     [LARGEST], id="infinity becomes the largest shown"),
    ],
)
def test_writes_are_clamped_and_reported_once(app, start, write, value, reported):
    widget = FixadialWidget(**{"decimals": 1, "minimum": -60, "maximum": 30, "value": 5, **start})
    changes = Recorder(widget.valueChanged)
    write(widget)
    assert widget.value() == value
    assert changes.values() == reported


@pytest.mark.parametrize(
    "write, read, expected",
    [
        (lambda w: w.setDecimals(40), lambda w: w.decimals(), 18),
        (lambda w: w.setDecimals(-3), lambda w: w.decimals(), 0),
        (lambda w: w.setDigitPosition(-5), lambda w: w.digitPosition(), -2),
        (lambda w: w.setDigitPosition(9), lambda w: w.digitPosition(), 3),
        (lambda w: w.setIncrement(-0.1), lambda w: w.increment(), 0.1),
    ],
    ids=["decimals above 18", "decimals below 0", "right of the last decimal",
         "left of the limits' digits", "a negative step"],
)
def test_the_active_digit_and_decimals_are_kept_in_range(app, write, read, expected):
    widget = FixadialWidget(decimals=2, minimum=-60, maximum=999)
    write(widget)
    assert read(widget) == pytest.approx(expected)


def test_digit_signals_come_with_the_step(app):
    widget = FixadialWidget(decimals=2, maximum=999)
    steps = Recorder(widget.incrementChanged)
    places = Recorder(widget.digitPositionChanged)
    widget.setDigitPosition(2)
    widget.setIncrement(0.01)
    assert steps.values() == [100, 0.01]
    assert places.values() == [2, -2]


@pytest.mark.parametrize(
    "written, read, grouped",
    [(",", ",", True), ("", "", False), ("\0", "", False), ("\u20ac", "", False)],
    ids=["a comma", "none", "a NUL is none", "beyond Latin-1 is refused"],
)
def test_the_thousand_separator_is_one_character_or_none(app, written, read, grouped):
    # With autoSize and limits the hint is the widest limit's text: wider with its separators.
    plain = FixadialWidget(decimals=0, maximum=9999999).sizeHint().width()
    widget = FixadialWidget(decimals=0, maximum=9999999)
    widget.setThousandSeparator(written)
    assert widget.thousandSeparator() == read
    assert (widget.sizeHint().width() > plain) == grouped


def test_a_thousand_separator_of_two_characters_is_a_value_error(app):
    widget = FixadialWidget(thousandSeparator=";")
    with pytest.raises(ValueError, match="one character or none"):
        widget.setThousandSeparator(", ")
    assert widget.thousandSeparator() == ";"


def test_border_style_is_a_python_enum_and_its_members_are_on_the_class_too(app):
    style = FixadialWidget.BorderStyle
    assert issubclass(style, enum.Enum)
    assert [m.name for m in style] == ["NoBorder", "SingleBorder"]
    assert FixadialWidget.NoBorder is style.NoBorder
    widget = FixadialWidget()
    assert widget.borderStyle() is style.SingleBorder
    widget.setBorderStyle(FixadialWidget.NoBorder)
    assert widget.borderStyle() is style.NoBorder
    with pytest.raises(TypeError):
        widget.setBorderStyle(0)


def test_the_version_is_the_version_headers_and_the_metadatas():
    # CTest names the generated fixadial/Version.h of this build.
    with open(os.environ["FIXADIAL_VERSION_HEADER"], encoding="utf-8") as file:
        header = re.search(r'#define FIXADIAL_VERSION_STRING "([^"]+)"', file.read()).group(1)
    assert fixadial.__version__ == header
    assert importlib.metadata.version("fixadial") == header
