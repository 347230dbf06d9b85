pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The Holidays panel: a spinner while the holidays load, else the weekly off days (with their
// save button while ticks are unsaved) and the scheduled holidays with "Add Holiday".
Item {
    id: panel

    required property string labId

    objectName: "LabHolidaySettings"

    LabHolidaySettingsState {
        id: holidays

        view: panel
        labId: panel.labId
        Component.onCompleted: start()
    }

    component HolidayCard: Rectangle {
        default property alias content: cardColumn.data

        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 32
        radius: 12
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.border

        ColumnLayout {
            id: cardColumn

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8
        }
    }

    component CardTitle: RowLayout {
        id: cardTitle

        property alias text: titleLabel.text
        property int codePoint

        Layout.fillWidth: true
        spacing: 10

        AppIcon {
            iconData: Icons.lucideGlyph(cardTitle.codePoint)
            color: Theme.colors.primary
            size: 22
        }
        Label {
            id: titleLabel

            textFormat: Text.PlainText
            Layout.fillWidth: true
            font: Theme.current.font("titleMedium")
            color: Theme.colors.textPrimary
        }
    }

    ColumnLayout {
        objectName: "holidaysLoading"
        anchors.centerIn: parent
        visible: holidays.isLoading
        spacing: 12

        ProgressSpinner {
            Layout.alignment: Qt.AlignHCenter
            size: 32
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Loading holidays...")
            font: Theme.current.font("bodyMedium")
            color: Theme.text.textSecondary
        }
    }

    ErrorState {
        objectName: "holidaysFailed"
        anchors.fill: parent
        visible: holidays.contentArea === ScreenState.Error
        title: holidays.failedText
        error: holidays.loadError
        onRetry: holidays.retry()
    }

    Flickable {
        id: scroller

        objectName: "holidayCards"
        anchors.fill: parent
        visible: holidays.contentArea === ScreenState.Content
        contentHeight: cards.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: cards

            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 16

            HolidayCard {
                CardTitle {
                    text: qsTr("Weekly Holidays")
                    codePoint: 0xE063
                }
                Repeater {
                    model: holidays.weekdayRows

                    delegate: CheckBox {
                        required property holidayWeekdayRow modelData

                        objectName: "holidayWeekday:" + modelData.value
                        Layout.fillWidth: true
                        topPadding: 4
                        bottomPadding: 4
                        text: modelData.label
                        checked: modelData.checked
                        Material.accent: Theme.colors.primary
                        onToggled: holidays.toggleWeeklyHoliday(modelData.value)
                    }
                }
                AppFilledButton {
                    objectName: "saveWeeklyHolidays"
                    Layout.alignment: Qt.AlignRight
                    visible: holidays.hasUnsavedChanges
                    enabled: !holidays.busy
                    fillColor: Theme.colors.primary
                    text: holidays.busy ? "" : qsTr("Save Weekly Holidays")
                    onClicked: holidays.saveWeeklyHolidays()

                    ProgressSpinner {
                        anchors.centerIn: parent
                        visible: holidays.busy
                        color: "white"
                        size: 18
                    }
                }
            }

            HolidayCard {
                RowLayout {
                    Layout.fillWidth: true

                    CardTitle {
                        text: qsTr("Scheduled Holidays")
                        codePoint: 0xE2BD
                    }
                    AppIconButton {
                        objectName: "addHoliday"
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Add Holiday")
                        onClicked: holidays.addScheduleHoliday()

                        contentItem: AppIcon {
                            iconData: Icons.lucideGlyph(0xE13D)
                            color: Theme.colors.primary
                            size: 22
                        }
                    }
                }

                ColumnLayout {
                    objectName: "noScheduledHolidays"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    visible: holidays.showsNoHolidays
                    spacing: 8

                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        iconData: Icons.lucideGlyph(0xE2BE)
                        color: Theme.text.textSecondary
                        size: 36
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("No scheduled holidays")
                        font: Theme.current.font("bodyMedium")
                        color: Theme.text.textSecondary
                    }
                }

                Repeater {
                    model: holidays.holidayRows

                    delegate: ColumnLayout {
                        id: holidayRow

                        required property scheduledHolidayRow modelData

                        objectName: "scheduledHoliday:" + modelData.text
                        Layout.fillWidth: true
                        spacing: 0

                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 1
                            visible: holidayRow.modelData.index > 0
                            color: Theme.colors.divider
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            spacing: 12

                            AppIcon {
                                iconData: Icons.lucideGlyph(0xE063)
                                color: Theme.colors.primary
                                size: 20
                            }
                            Label {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: holidayRow.modelData.text
                                font: Theme.current.font("bodyLarge")
                                color: Theme.colors.textPrimary
                                elide: Text.ElideRight
                            }
                            AppIconButton {
                                objectName: "removeHoliday:" + holidayRow.modelData.index
                                Accessible.name: qsTr("Remove holiday")
                                onClicked: holidays.removeScheduledHoliday(holidayRow.modelData.index)

                                contentItem: AppIcon {
                                    iconData: Icons.lucideGlyph(0xE18E)
                                    color: Theme.colors.error
                                    size: 20
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
