// SPDX-License-Identifier: MIT
// FixadialItem in a Qt Quick scene, driven by keys, the mouse and the wheel as a user drives it:
// its properties, its signals, its focus, what it leaves to the items around it.
import QtQuick
import QtTest
import Fixadial

Item {
    id: root

    property int returnsSeen: 0

    width: 320
    height: 140
    // The keys the item leaves go on to its parents.
    Keys.onReturnPressed: root.returnsSeen++

    MouseArea {
        id: under

        property int presses: 0

        anchors.fill: parent
        onPressed: under.presses++
    }

    FixadialItem {
        id: fixadial

        x: 10
        y: 10
    }
    FixadialItem {
        id: other

        x: 10
        y: 70
    }

    SignalSpy {
        id: changes

        target: fixadial
        signalName: "valueChanged"
    }
    SignalSpy {
        id: increments

        target: fixadial
        signalName: "incrementChanged"
    }
    SignalSpy {
        id: places

        target: fixadial
        signalName: "digitPositionChanged"
    }
    SignalSpy {
        id: finished

        target: fixadial
        signalName: "editingFinished"
    }

    TestCase {
        name: "FixadialItem"
        when: windowShown

        // The point of each spin button: the right end of the item, the upper and lower half.
        function upButton() {
            return Qt.point(fixadial.width - 5, fixadial.height / 4)
        }
        function downButton() {
            return Qt.point(fixadial.width - 5, fixadial.height * 3 / 4)
        }

        function init() {
            fixadial.enabled = true
            fixadial.borderStyle = FixadialItem.SingleBorder
            fixadial.autoSize = false
            fixadial.editorEnabled = true
            fixadial.trackSpin = true
            fixadial.decimals = 0
            fixadial.thousandSeparator = ""
            fixadial.prefix = ""
            fixadial.suffix = ""
            fixadial.setRange(0, 0)
            fixadial.value = 0
            fixadial.digitPosition = 0
            other.value = 0
            fixadial.forceActiveFocus()
            changes.clear()
            increments.clear()
            places.clear()
            finished.clear()
            root.returnsSeen = 0
            under.presses = 0
        }

        function test_implicit_size_is_the_controls_and_the_frames() {
            verify(fixadial.implicitWidth > 0)
            verify(fixadial.implicitHeight > 0)
            compare(fixadial.width, fixadial.implicitWidth, "no width given: the implicit one")
            const framed = Qt.size(fixadial.implicitWidth, fixadial.implicitHeight)
            fixadial.borderStyle = FixadialItem.NoBorder
            compare(fixadial.implicitWidth, framed.width - 2)
            compare(fixadial.implicitHeight, framed.height - 2)
            fixadial.borderStyle = FixadialItem.SingleBorder
            fixadial.setRange(0, 9)
            fixadial.autoSize = true
            const narrow = fixadial.implicitWidth
            fixadial.setRange(0, 99999999)
            verify(fixadial.implicitWidth > narrow, "wider limits, a wider text")
            fixadial.prefix = "$ "
            verify(fixadial.implicitWidth > narrow, "the prefix counts")
        }

        function test_up_and_down_step_the_active_digit() {
            keyClick(Qt.Key_Up)
            compare(fixadial.value, 1)
            compare(changes.count, 1)
            compare(changes.signalArguments[0][0], 1)
            keyClick(Qt.Key_Left)
            compare(fixadial.digitPosition, 1)
            compare(fixadial.increment, 10)
            compare(places.count, 1)
            compare(places.signalArguments[0][0], 1)
            compare(increments.count, 1)
            keyClick(Qt.Key_Up)
            compare(fixadial.value, 11)
            keyClick(Qt.Key_Down)
            compare(fixadial.value, 1)
            compare(changes.count, 3)
        }

        function test_typed_digits_only_while_the_editor_is_enabled() {
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_5)
            compare(fixadial.value, 500)
            compare(fixadial.digitPosition, 1, "the active place moves one right")
            fixadial.editorEnabled = false
            keyClick(Qt.Key_7)
            compare(fixadial.value, 500)
        }

        function test_decimals_and_a_negative_value() {
            fixadial.decimals = 2
            fixadial.digitPosition = -2
            fuzzyCompare(fixadial.increment, 0.01, 1e-12)
            keyClick(Qt.Key_Down)
            fuzzyCompare(fixadial.value, -0.01, 1e-12)
        }

        function test_enter_finishes_editing_and_goes_on() {
            keyClick(Qt.Key_Return)
            compare(finished.count, 1)
            compare(root.returnsSeen, 1, "the parent had the key too")
        }

        function test_the_focus_leaving_with_a_new_value_finishes_editing() {
            other.forceActiveFocus()
            compare(finished.count, 0, "nothing changed")
            fixadial.forceActiveFocus()
            keyClick(Qt.Key_Up)
            other.forceActiveFocus()
            compare(finished.count, 1)
            verify(!fixadial.activeFocus)
        }

        function test_tab_moves_the_focus_on() {
            keyClick(Qt.Key_Tab)
            verify(other.activeFocus)
            verify(!fixadial.activeFocus)
        }

        function test_the_wheel_steps_the_item_with_the_focus() {
            mouseWheel(fixadial, 20, 10, 0, 120)
            compare(fixadial.value, 1)
            mouseWheel(other, 20, 10, 0, 120)
            compare(other.value, 0, "an item without the focus changes nothing")
            compare(fixadial.value, 1)
        }

        function test_a_spin_button_click_steps_and_takes_the_focus() {
            other.forceActiveFocus()
            const up = upButton()
            mouseClick(fixadial, up.x, up.y)
            compare(fixadial.value, 1)
            verify(fixadial.activeFocus, "the control took the focus")
            const down = downButton()
            mouseClick(fixadial, down.x, down.y)
            compare(fixadial.value, 0)
            compare(under.presses, 0, "the item took the presses")
        }

        function test_a_press_on_the_frame_is_for_the_items_under_it() {
            mouseClick(fixadial, 0, 0)
            compare(under.presses, 1)
            compare(fixadial.value, 0)
            fixadial.borderStyle = FixadialItem.NoBorder
            mouseClick(fixadial, 0, 0)
            compare(under.presses, 1, "without a frame the corner is the control's")
        }

        function test_set_range_clamps_once() {
            fixadial.value = 50
            changes.clear()
            fixadial.setRange(0, 10)
            compare(fixadial.value, 10)
            compare(changes.count, 1)
            fixadial.setRange(0, 100)
            compare(fixadial.value, 10)
            compare(changes.count, 1)
            compare(fixadial.minimum, 0)
            compare(fixadial.maximum, 100)
        }

        function test_steps_stop_at_a_limit() {
            fixadial.stepBy(3)
            compare(fixadial.value, 3)
            fixadial.stepDown()
            compare(fixadial.value, 2)
            fixadial.stepUp()
            compare(fixadial.value, 3)
            fixadial.setRange(0, 4)
            changes.clear()
            fixadial.stepBy(5)
            compare(fixadial.value, 4)
            compare(changes.count, 1)
        }

        function test_texts_beyond_the_control_are_refused() {
            fixadial.thousandSeparator = ","
            compare(fixadial.thousandSeparator, ",")
            fixadial.thousandSeparator = ";;"
            compare(fixadial.thousandSeparator, ",", "one character or none")
            fixadial.thousandSeparator = "\u20ac"
            compare(fixadial.thousandSeparator, ",", "Latin-1 only")
            fixadial.prefix = "$ "
            compare(fixadial.prefix, "$ ")
            fixadial.suffix = "\u20ac"
            compare(fixadial.suffix, "")
            fixadial.suffix = " Hz"
            compare(fixadial.suffix, " Hz")
        }

        function test_a_disabled_item_takes_no_key() {
            fixadial.enabled = false
            keyClick(Qt.Key_Up)
            compare(fixadial.value, 0)
            const up = upButton()
            mouseClick(fixadial, up.x, up.y)
            compare(fixadial.value, 0)
        }

        function test_colours_come_from_the_items_palette() {
            fixadial.palette.base = "#ff0000"
            fixadial.palette.disabled.base = "#00ff00"
            const inside = Qt.point(4, fixadial.height / 2)
            compare(grabImage(fixadial).pixel(inside.x, inside.y), Qt.color("#ff0000"),
                    "the background is the palette's base")
            fixadial.enabled = false
            compare(grabImage(fixadial).pixel(inside.x, inside.y), Qt.color("#00ff00"),
                    "disabled: the disabled group's")
            fixadial.palette.base = "#0000ff"
            fixadial.enabled = true
            compare(grabImage(fixadial).pixel(inside.x, inside.y), Qt.color("#0000ff"),
                    "a new palette is drawn")
            fixadial.palette = root.palette
        }

        function test_the_picture_follows_the_value() {
            fixadial.digitPosition = 0
            const before = grabImage(fixadial)
            fixadial.value = 8
            const after = grabImage(fixadial)
            verify(!before.equals(after), "the new value is drawn")
            fixadial.value = 0
            verify(grabImage(fixadial).equals(before), "and the old one again")
        }
    }
}
