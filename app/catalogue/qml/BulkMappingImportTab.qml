import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The import tab: the file box, "Validate Only" and "Import Data", the last answer's results and
// the instructions.
Flickable {
    id: tab

    required property BulkMappingScreenState screen

    objectName: "bulkMappingImport"
    contentWidth: width
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
    }

    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: tab.width - 32
        spacing: 16

        AppItemDelegate {
            id: fileBox

            objectName: "bulkMappingFileBox"
            text: tab.screen.fileTitle
            Layout.fillWidth: true
            padding: 20
            onClicked: tab.screen.pickFile()

            background: Rectangle {
                radius: 12
                color: fileBox.hovered ? Theme.colors.hover : Theme.colors.card
                border.width: tab.screen.hasFile ? 1 : 2
                border.color: tab.screen.hasFile ? Theme.colors.primary : Theme.colors.border
            }

            contentItem: RowLayout {
                spacing: 14

                AppIcon {
                    iconData: Icons.lucide(tab.screen.hasFile ? "file-text" : "upload")
                    color: tab.screen.hasFile ? Theme.colors.primary : Theme.text.textSecondary
                    size: 32
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        objectName: "bulkMappingFileTitle"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: tab.screen.fileTitle
                        font.weight: Font.DemiBold
                        color: Theme.colors.textPrimary
                        elide: Text.ElideMiddle
                    }
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: tab.screen.fileSubtitle
                        font.pixelSize: 13
                        color: Theme.text.textSecondary
                        elide: Text.ElideRight
                    }
                }
                AppIconButton {
                    objectName: "bulkMappingClearFile"
                    visible: tab.screen.hasFile
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Clear file")
                    onClicked: tab.screen.clearFile()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("x")
                        color: Theme.text.textSecondary
                        size: 18
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Button {
                id: validateButton

                objectName: "bulkMappingValidate"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                flat: true
                enabled: tab.screen.canValidate
                onClicked: tab.screen.validate()

                background: Rectangle {
                    implicitHeight: 44
                    radius: 10
                    color: validateButton.hovered ? Theme.colors.hover : "transparent"
                    border.color: validateButton.enabled ? Theme.colors.primary : Theme.colors.disabled
                }
                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    ProgressSpinner {
                        visible: tab.screen.busy
                        size: 16
                    }
                    AppIcon {
                        visible: !tab.screen.busy
                        iconData: Icons.lucide("shield-check")
                        color: tab.screen.canValidate ? Theme.colors.primary : Theme.colors.disabled
                        size: 18
                    }
                    Label {
                        text: qsTr("Validate Only")
                        font.weight: Font.DemiBold
                        color: tab.screen.canValidate ? Theme.text.primary : Theme.colors.disabled
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
            Button {
                id: importButton

                objectName: "bulkMappingImportData"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: tab.screen.canImport
                onClicked: tab.screen.importData()

                background: Rectangle {
                    implicitHeight: 44
                    radius: 10
                    color: importButton.enabled ? Theme.colors.primary : Qt.alpha(Theme.colors.disabled, 0.3)
                }
                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    ProgressSpinner {
                        visible: tab.screen.busy
                        size: 16
                        color: "white"
                    }
                    AppIcon {
                        visible: !tab.screen.busy
                        iconData: Icons.lucide("upload")
                        color: tab.screen.canImport ? "white" : Theme.colors.disabled
                        size: 18
                    }
                    Label {
                        text: qsTr("Import Data")
                        font.weight: Font.DemiBold
                        color: tab.screen.canImport ? "white" : Theme.colors.disabled
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }

        BulkMappingResults {
            objectName: "bulkMappingResults"
            Layout.fillWidth: true
            visible: tab.screen.hasResult
            screen: tab.screen
        }

        BulkMappingInstructions {
            Layout.fillWidth: true
            lines: tab.screen.importInstructions
        }
    }
}
