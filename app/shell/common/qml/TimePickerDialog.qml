pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The time picker, drawn by the window's presenter: hours 1 to 12, minutes and AM/PM on three
// tumblers (the en_US clock) that the mouse wheel, a tap on a choice and the arrow keys turn,
// "Cancel" (no answer) and "OK" (the time chosen). A tap outside or Escape close it with no
// answer.
Item {
    id: host

    required property PresentationRequest request
    readonly property var texts: request.contentProperties
    // The wheels write back only once the dialog is open (not while they are being made).
    property bool ready: false

    TimePickerState {
        id: clock

        Component.onCompleted: setup(host.texts.initialHour, host.texts.initialMinute)
    }

    AppDialog {
        id: dialog

        objectName: "timePickerDialog"
        title: qsTr("Select time")
        parent: Overlay.overlay
        width: Math.min(320, parent ? parent.width - 32 : 320)
        padding: 0
        topPadding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        defaultButton: confirmButton

        header: Rectangle {
            implicitHeight: 88
            color: Theme.colors.primary
            radius: Theme.components.dialogRadius

            // Square lower corners under the rounded top.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 4

                Label {
                    text: dialog.title
                    font: Theme.current.font("labelMedium")
                    color: "white"
                    opacity: 0.85
                }
                Label {
                    objectName: "timePickerText"
                    textFormat: Text.PlainText
                    text: clock.timeText
                    font: Theme.current.font("headlineSmall")
                    color: "white"
                }
            }
        }

        contentItem: RowLayout { // qmllint disable deferred-property-id
            spacing: 8

            // A wheel of the clock: turned by the mouse wheel, a tap on a choice and the Up and
            // Down keys while it has the focus, each through the clock's state.
            component Wheel: Tumbler {
                id: wheel

                required property int column
                property var labels: []
                // What assistive technology reads: the wheel as a spin box of its choices, the
                // choice shown as its description.
                property int minimumValue: 0
                readonly property int maximumValue: wheel.minimumValue + wheel.count - 1
                readonly property int value: wheel.minimumValue + wheel.currentIndex
                readonly property int stepSize: 1

                function increase() {
                    clock.turn(wheel.column, 1);
                }
                function decrease() {
                    clock.turn(wheel.column, -1);
                }

                Layout.fillWidth: true
                Layout.preferredHeight: 180
                visibleItemCount: 5
                activeFocusOnTab: true
                Accessible.role: Accessible.SpinBox
                Accessible.description: wheel.labels[wheel.currentIndex] ?? ""
                Keys.onUpPressed: wheel.decrease()
                Keys.onDownPressed: wheel.increase()

                WheelSteps {
                    target: wheel
                    onStepped: steps => clock.turn(wheel.column, steps)
                }

                delegate: Component {
                    WheelLabel {
                        required property int index

                        text: wheel.labels[index] ?? ""
                        font: Theme.current.font("titleLarge")
                        currentColor: Theme.text.primary
                        onChosen: {
                            wheel.forceActiveFocus(Qt.MouseFocusReason);
                            clock.choose(wheel.column, index);
                        }
                    }
                }
            }

            Item {
                Layout.preferredWidth: 8
            }
            Wheel {
                id: hours

                objectName: "timePickerHours"
                column: TimePickerState.Hour
                Accessible.name: qsTr("Hour")
                minimumValue: 1
                model: 12
                labels: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"]
                currentIndex: clock.hour12 - 1
                onCurrentIndexChanged: if (host.ready) clock.hour12 = currentIndex + 1
            }
            Label {
                text: ":"
                font: Theme.current.font("titleLarge")
                color: Theme.colors.textPrimary
            }
            Wheel {
                id: minutes

                objectName: "timePickerMinutes"
                column: TimePickerState.Minute
                Accessible.name: qsTr("Minute")
                model: 60
                labels: Array.from({ length: 60 }, (_, i) => (i < 10 ? "0" : "") + i)
                currentIndex: clock.minute
                onCurrentIndexChanged: if (host.ready) clock.minute = currentIndex
            }
            Wheel {
                id: halves

                objectName: "timePickerPeriod"
                column: TimePickerState.Period
                Accessible.name: qsTr("AM/PM")
                model: 2
                wrap: false
                labels: ["AM", "PM"]
                currentIndex: clock.pm ? 1 : 0
                onCurrentIndexChanged: if (host.ready) clock.pm = currentIndex === 1
            }
            Item {
                Layout.preferredWidth: 8
            }
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                objectName: "timePickerCancel"
                text: qsTr("Cancel")
                textColor: Theme.colors.primary
                onClicked: host.request.answer(undefined)
            }
            AppTextButton {
                id: confirmButton

                objectName: "timePickerConfirm"
                text: qsTr("OK")
                textColor: Theme.colors.primary
                onClicked: clock.confirm(host.request)
            }
        }

        onOpened: host.ready = true
        onClosed: host.request.finish()
        Component.onCompleted: open()
    }

    Connections {
        target: host.request

        function onCloseRequested() {
            dialog.close();
        }
    }
}
