pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The date picker, drawn by the window's presenter: the month with its weekday row, month
// navigation, only the days of the range enabled, "Cancel" (no answer) and "OK" (the day chosen).
// A tap outside or Escape close it with no answer.
Item {
    id: host

    required property PresentationRequest request
    readonly property var texts: request.contentProperties

    DatePickerState {
        id: picker

        Component.onCompleted: setup(host.texts.firstDate, host.texts.lastDate, host.texts.initialDate)
    }

    AppDialog {
        id: dialog

        objectName: "datePickerDialog"
        title: qsTr("Select date")
        parent: Overlay.overlay
        width: Math.min(360, parent ? parent.width - 32 : 360)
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
                    objectName: "datePickerSelected"
                    textFormat: Text.PlainText
                    text: picker.selectedTitle
                    font: Theme.current.font("headlineSmall")
                    color: "white"
                }
            }
        }

        contentItem: ColumnLayout { // qmllint disable deferred-property-id
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                Layout.topMargin: 8

                Label {
                    objectName: "datePickerMonth"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: picker.monthTitle
                    font: Theme.current.font("titleSmall")
                    color: Theme.colors.textPrimary
                }
                AppIconButton {
                    objectName: "datePickerPrevious"
                    Accessible.name: qsTr("Previous month")
                    enabled: picker.canGoBack
                    onClicked: picker.goBack()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("chevron-left")
                        color: parent.enabled ? Theme.colors.textPrimary : Theme.colors.disabled
                        size: 20
                    }
                }
                AppIconButton {
                    objectName: "datePickerNext"
                    Accessible.name: qsTr("Next month")
                    enabled: picker.canGoForward
                    onClicked: picker.goForward()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("chevron-right")
                        color: parent.enabled ? Theme.colors.textPrimary : Theme.colors.disabled
                        size: 20
                    }
                }
            }

            DayOfWeekRow {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12

                delegate: Label {
                    required property string shortName

                    textFormat: Text.PlainText
                    text: shortName.charAt(0)
                    horizontalAlignment: Text.AlignHCenter
                    font: Theme.current.font("labelMedium")
                    color: Theme.text.textSecondary
                }
            }

            PickerMonthGrid {
                id: grid

                objectName: "datePickerGrid"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.preferredHeight: 260
                year: picker.year
                month: picker.month
                cellPrefix: "datePickerDay:"
                isPickable: (year, month, day) => picker.hasRange && picker.isSelectableDay(year, month, day)
                isChosen: (year, month, day) => picker.selectedTitle.length > 0 && picker.isSelectedDay(year, month, day)
                onDayPicked: (year, month, day) => picker.selectDay(year, month, day)
            }
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                objectName: "datePickerCancel"
                text: qsTr("Cancel")
                textColor: Theme.colors.primary
                onClicked: host.request.answer(undefined)
            }
            AppTextButton {
                id: confirmButton

                objectName: "datePickerConfirm"
                text: qsTr("OK")
                textColor: Theme.colors.primary
                enabled: picker.canConfirm
                onClicked: picker.confirm(host.request)
            }
        }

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
