pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The Order Notifications panel: the event drop-down, then a spinner while a load runs, the hint
// to choose an event, the failure with "Try again", the empty notice, or the channels as tabs with
// one switch per notification; and the save bar while switches were changed.
Item {
    id: panel

    required property string labId

    objectName: "OrderNotificationSettings"

    OrderNotificationSettingsState {
        id: notifications

        view: panel
        labId: panel.labId
        Component.onCompleted: start()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8

            Label {
                text: qsTr("Select Notification Event")
                font: Theme.current.font("titleSmall")
                color: Theme.colors.textPrimary
            }
            AppComboBox {
                objectName: "notificationEvent"
                Accessible.name: qsTr("Select Notification Event")
                Layout.fillWidth: true
                model: notifications.eventLabels
                currentIndex: notifications.selectedIndex
                displayText: notifications.eventDisplayText
                enabled: notifications.canChooseEvent
                font: Theme.current.font("bodyLarge")
                onActivated: index => notifications.selectEvent(index)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.colors.divider
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "notificationLoading"
                anchors.centerIn: parent
                visible: notifications.contentArea === ScreenState.Loading
                spacing: 12

                ProgressSpinner {
                    Layout.alignment: Qt.AlignHCenter
                    size: 32
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    textFormat: Text.PlainText
                    text: notifications.loadingText
                    font: Theme.current.font("bodyMedium")
                    color: Theme.text.textSecondary
                }
            }

            ColumnLayout {
                objectName: "notificationNoEvent"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                visible: notifications.contentArea === ScreenState.Empty && !notifications.eventChosen
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconData: notifications.noEventIcon
                    color: Qt.alpha(Theme.colors.textSecondary, 0.4)
                    size: 64
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: notifications.noEventText
                    font: Theme.current.font("bodyLarge")
                    color: Theme.text.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
            }

            ColumnLayout {
                objectName: "notificationFailed"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                visible: notifications.contentArea === ScreenState.Error
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconData: Icons.lucide("alert-circle")
                    color: Theme.colors.error
                    size: 40
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: notifications.failedText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font: Theme.current.font("bodyLarge")
                    color: Theme.colors.textPrimary
                }
                AppIconTextButton {
                    objectName: "notificationRetry"
                    Layout.alignment: Qt.AlignHCenter
                    iconData: Icons.lucide("refresh-cw")
                    text: qsTr("Try again")
                    borderColor: Theme.colors.primary
                    onClicked: notifications.retry()
                }
            }

            ColumnLayout {
                objectName: "notificationEmpty"
                anchors.centerIn: parent
                visible: notifications.contentArea === ScreenState.Empty && notifications.eventChosen
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconData: notifications.noEventIcon
                    color: Theme.text.textSecondary
                    size: 40
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    textFormat: Text.PlainText
                    text: notifications.emptyText
                    font: Theme.current.font("bodyLarge")
                    color: Theme.text.textSecondary
                }
            }

            ColumnLayout {
                objectName: "notificationChannels"
                anchors.fill: parent
                visible: notifications.contentArea === ScreenState.Content
                spacing: 0

                TabBar {
                    objectName: "notificationTabs"
                    Layout.fillWidth: true
                    currentIndex: notifications.currentTab

                    background: Rectangle {
                        color: Theme.colors.surface
                    }

                    Repeater {
                        model: notifications.tabs

                        delegate: AppTabButton {
                            id: tab

                            required property notificationChannelTab modelData

                            objectName: "notificationTab:" + modelData.name
                            text: modelData.name
                            width: implicitWidth
                            leftPadding: 16
                            rightPadding: 16
                            onClicked: notifications.currentTab = modelData.index

                            contentItem: Row {
                                spacing: 8

                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    iconData: tab.modelData.icon
                                    color: tab.checked ? Theme.colors.primary : Theme.text.textSecondary
                                    size: 18
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: tab.modelData.name
                                    font: Theme.current.font("labelLarge")
                                    color: tab.checked ? Theme.text.primary : Theme.text.textSecondary
                                }
                            }
                        }
                    }
                }

                StackLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: notifications.currentTab

                    Repeater {
                        model: notifications.tabs

                        delegate: ListView {
                            id: page

                            required property notificationChannelTab modelData

                            objectName: "notificationPage:" + modelData.name
                            clip: true
                            spacing: 8
                            topMargin: 16
                            bottomMargin: 16
                            leftMargin: 16
                            rightMargin: 16
                            boundsBehavior: Flickable.StopAtBounds
                            model: modelData.rows

                            ScrollBar.vertical: ScrollBar {}

                            delegate: NotificationSwitchRow {
                                required property notificationRow modelData

                                width: page.width - 32
                                row: modelData
                                active: notifications.positions[modelData.channel][modelData.row]
                                disabledText: notifications.disabledText
                                onSwitched: on => notifications.toggle(modelData.channel, modelData.row, on)
                            }
                        }
                    }
                }
            }
        }

        SettingsSaveBar {
            Layout.fillWidth: true
            visible: notifications.showsSaveBar
            text: notifications.saveText
            busy: notifications.busy
            onSave: notifications.saveChanges()
        }
    }
}
