pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The Order Configuration panel: a spinner while the entries load, the failure with "Try again",
// the empty notice, or one card per entry (two columns on a media wider than 600), and the save
// bar while a value differs from the saved one.
Item {
    id: panel

    required property string labId
    // The settings page's media, handed over by the settings dialog.
    property ResponsiveContext media

    objectName: "LabOrderSettings"

    LabOrderSettingsState {
        id: orders

        view: panel
        media: panel.media
        labId: panel.labId
        Component.onCompleted: load()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "orderConfigLoading"
                anchors.centerIn: parent
                visible: orders.contentArea === ScreenState.Loading
                spacing: 12

                ProgressSpinner {
                    Layout.alignment: Qt.AlignHCenter
                    size: 32
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    textFormat: Text.PlainText
                    text: orders.loadingText
                    font: Theme.current.font("bodyMedium")
                    color: Theme.text.textSecondary
                }
            }

            ColumnLayout {
                objectName: "orderConfigFailed"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                visible: orders.contentArea === ScreenState.Error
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
                    text: orders.failedText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font: Theme.current.font("bodyLarge")
                    color: Theme.colors.textPrimary
                }
                AppIconTextButton {
                    objectName: "orderConfigRetry"
                    Layout.alignment: Qt.AlignHCenter
                    iconData: Icons.lucide("refresh-cw")
                    text: qsTr("Try again")
                    borderColor: Theme.colors.primary
                    onClicked: orders.load()
                }
            }

            ColumnLayout {
                objectName: "orderConfigEmpty"
                anchors.centerIn: parent
                visible: orders.contentArea === ScreenState.Empty
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconData: Icons.lucide("settings")
                    color: Theme.text.textSecondary
                    size: 40
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    textFormat: Text.PlainText
                    text: orders.emptyText
                    font: Theme.current.font("bodyLarge")
                    color: Theme.text.textSecondary
                }
            }

            Flickable {
                id: scroller

                objectName: "orderConfigCards"
                anchors.fill: parent
                visible: orders.contentArea === ScreenState.Content
                contentHeight: grid.implicitHeight + 32
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                ScrollBar.vertical: ScrollBar {}

                GridLayout {
                    id: grid

                    readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

                    x: 16
                    y: 16
                    width: scroller.width - 32
                    columns: orders.twoColumns ? 2 : 1
                    columnSpacing: 12
                    rowSpacing: 12

                    Repeater {
                        model: orders.cards

                        delegate: LabOrderConfigCard {
                            required property orderConfigCard modelData

                            Layout.preferredWidth: grid.cellWidth
                            Layout.preferredHeight: orders.twoColumns ? grid.cellWidth / 2.8 : implicitHeight
                            card: modelData
                            onTextEdited: value => orders.setText(modelData.index, value)
                            onSwitched: on => orders.setChecked(modelData.index, on)
                        }
                    }
                }
            }
        }

        SettingsSaveBar {
            Layout.fillWidth: true
            visible: orders.hasChanges
            text: orders.saveText
            busy: orders.busy
            onSave: orders.saveSettings()
        }
    }
}
