// SPDX-License-Identifier: MIT
// A receiver's tuning window in Qt Quick: FixadialItem as the frequency entry, kept in step
// with a Qt Quick Controls SpinBox and Slider; the frequency in the footer.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fixadial

ApplicationWindow {
    id: window

    // Short wave: up to 30 MHz, tuned in hertz.
    readonly property real topHertz: 30000000
    property real hertz: 7100000

    function hertzText(value: real): string {
        return Number(value).toLocaleString(Qt.locale("en_US"), "f", 0) + " Hz"
    }

    title: "Receiver"
    width: 560
    height: 230
    visible: true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        GridLayout {
            columns: 2
            columnSpacing: 10
            rowSpacing: 8

            Label {
                text: "Frequency:"
            }
            RowLayout {
                FixadialItem {
                    id: entry

                    objectName: "entry"
                    decimals: 0
                    thousandSeparator: ","
                    minimum: 0
                    maximum: window.topHertz
                    value: window.hertz
                    // The arrow keys and spin buttons step the kilohertz digit to begin with.
                    digitPosition: 3
                    autoSize: true
                    font.pointSize: 18
                    focus: true
                    Accessible.name: "Frequency"
                    onValueChanged: window.hertz = entry.value
                }
                Label {
                    text: "Hz"
                }
            }

            Label {
                text: "Spin box:"
            }
            SpinBox {
                id: spinBox

                objectName: "spinBox"
                from: 0
                to: window.topHertz
                stepSize: 1000
                editable: true
                value: window.hertz
                textFromValue: function (value, locale) {
                    return window.hertzText(value)
                }
                valueFromText: function (text, locale) {
                    return Number.fromLocaleString(Qt.locale("en_US"), text.replace(" Hz", ""))
                }
                Layout.preferredWidth: 220
                onValueModified: window.hertz = spinBox.value
            }

            Label {
                text: "Slider:"
            }
            Slider {
                id: slider

                objectName: "slider"
                from: 0
                to: window.topHertz
                stepSize: 1000
                value: window.hertz
                Layout.fillWidth: true
                onMoved: window.hertz = slider.value
            }
        }

        Label {
            text: "Arrow keys step the active digit, Left and Right choose it; digits type over it."
        }
        Item {
            Layout.fillHeight: true
        }
    }

    footer: Label {
        padding: 6
        text: "Tuned to " + window.hertzText(window.hertz)
    }
}
