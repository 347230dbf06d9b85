pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The time picker, drawn by the window's presenter: hours 1 to 12, minutes and AM/PM on three
// tumblers (the en_US clock), "Cancel" (no answer) and "OK" (the time chosen). A tap outside or
// Escape close it with no answer.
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

            component Wheel: Tumbler {
                id: wheel

                property var labels: []

                // Turns by a step: past the ends round a wheel that wraps, else up to them.
                function turn(steps: int) {
                    const next = wheel.currentIndex + steps;
                    wheel.currentIndex = wheel.wrap ? (next % wheel.count + wheel.count) % wheel.count
                                                    : Math.max(0, Math.min(wheel.count - 1, next));
                }

                Layout.fillWidth: true
                Layout.preferredHeight: 180
                visibleItemCount: 5
                activeFocusOnTab: true
                Keys.onUpPressed: wheel.turn(-1)
                Keys.onDownPressed: wheel.turn(1)

                WheelHandler {
                    acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                    onWheel: event => wheel.turn(event.angleDelta.y > 0 ? -1 : 1)
                }

                delegate: Component {
                    WheelLabel {
                        required property int index

                        text: wheel.labels[index] ?? ""
                        font: Theme.current.font("titleLarge")
                        currentColor: Theme.text.primary
                    }
                }
            }

            Item {
                Layout.preferredWidth: 8
            }
            Wheel {
                id: hours

                objectName: "timePickerHours"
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
                model: 60
                labels: Array.from({ length: 60 }, (_, i) => (i < 10 ? "0" : "") + i)
                currentIndex: clock.minute
                onCurrentIndexChanged: if (host.ready) clock.minute = currentIndex
            }
            Wheel {
                id: halves

                objectName: "timePickerPeriod"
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
