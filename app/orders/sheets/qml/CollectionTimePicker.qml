pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The collection time's picker: a date between yesterday and today (today first), then the hour
// and minute, preset to now. Cancel or a tap outside at either step keeps the earlier time.
Popup {
    id: picker

    required property CompleteServiceBottomSheetState form
    property int monthIndex: 0
    property var months: []
    property var picked: null
    readonly property var shownMonth: months.length > 0 ? months[monthIndex] : ({year: 2000, month: 0})

    function openPicker() {
        months = form.pickerMonths();
        monthIndex = Math.max(0, months.length - 1);
        picked = form.today();
        timeStep.visible = false;
        hours.currentIndex = form.currentHour();
        minutes.currentIndex = form.currentMinute();
        open();
    }

    objectName: "collectionTimePicker"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(340, parent ? parent.width - 32 : 340)
    modal: true
    focus: true
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.components.dialogRadius
        color: Theme.components.dialogBackground
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 12

        ColumnLayout {
            id: dateStep

            visible: !timeStep.visible
            spacing: 8

            RowLayout {
                Layout.fillWidth: true

                ToolButton {
                    objectName: "pickerPreviousMonth"
                    enabled: picker.monthIndex > 0
                    text: "‹"
                    onClicked: picker.monthIndex -= 1
                }
                Label {
                    objectName: "pickerMonthTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: Qt.locale().standaloneMonthName(picker.shownMonth.month) + " " + picker.shownMonth.year
                    color: Theme.colors.textPrimary
                    font.bold: true
                }
                ToolButton {
                    objectName: "pickerNextMonth"
                    enabled: picker.monthIndex < picker.months.length - 1
                    text: "›"
                    onClicked: picker.monthIndex += 1
                }
            }
            DayOfWeekRow {
                Layout.fillWidth: true

                delegate: Label {
                    required property string shortName

                    textFormat: Text.PlainText
                    text: shortName
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                }
            }
            PickerMonthGrid {
                id: grid

                objectName: "pickerMonthGrid"
                Layout.fillWidth: true
                month: picker.shownMonth.month
                year: picker.shownMonth.year
                cellPrefix: "pickerDay:"
                isPickable: (year, month, day) => picker.form.isPickable(year, month + 1, day)
                isChosen: (year, month, day) => picker.picked !== null && picker.picked.year === year
                                                && picker.picked.month === month + 1 && picker.picked.day === day
                onDayPicked: (year, month, day) => {
                    picker.picked = {year: year, month: month + 1, day: day};
                }
            }
        }

        RowLayout {
            id: timeStep

            visible: false
            Layout.alignment: Qt.AlignHCenter
            spacing: 8

            Tumbler {
                id: hours

                objectName: "pickerHours"
                model: 24
                visibleItemCount: 5
                delegate: WheelLabel {
                    required property int index
                    required property int modelData

                    text: String(modelData).padStart(2, "0")
                    font.pixelSize: 20
                }
            }
            Label {
                text: ":"
                color: Theme.colors.textPrimary
                font.pixelSize: 20
            }
            Tumbler {
                id: minutes

                objectName: "pickerMinutes"
                model: 60
                visibleItemCount: 5
                delegate: WheelLabel {
                    required property int index
                    required property int modelData

                    text: String(modelData).padStart(2, "0")
                    font.pixelSize: 20
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            AppTextButton {
                objectName: "pickerCancel"
                text: WidgetHelper.cancelText
                textColor: Theme.text.textSecondary
                onClicked: picker.close()
            }
            AppTextButton {
                objectName: "pickerOk"
                text: qsTr("OK")
                enabled: picker.picked !== null
                onClicked: {
                    if (!timeStep.visible) {
                        timeStep.visible = true;
                        return;
                    }
                    picker.form.pickCollectionTime(picker.picked.year, picker.picked.month, picker.picked.day,
                                                   hours.currentIndex, minutes.currentIndex);
                    picker.close();
                }
            }
        }
    }
}
