import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Bulk mapping of a lab's tests, pushed over the test list: its own bar with the back arrow, the
// department and service type selectors, then the export and the import tabs.
ShellPage {
    id: page

    required property string labId
    // Run after each successful import (the list below reloads).
    required property QtObject completion

    objectName: "BulkMappingScreen"
    title: qsTr("Bulk Test Mapping")
    background: Rectangle {
        color: Theme.colors.background
    }

    header: Rectangle {
        implicitHeight: 56
        color: Theme.colors.surface

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 16
            spacing: 8

            AppIconButton {
                objectName: "bulkMappingBack"
                focusPolicy: Qt.TabFocus
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Back")
                onClicked: Router.pop()

                contentItem: AppIcon {
                    iconData: Icons.lucide("arrow-left")
                    color: Theme.colors.textPrimary
                    size: 22
                }
            }
            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: 8
                color: Qt.alpha(Theme.colors.primary, 0.12)

                AppIcon {
                    anchors.centerIn: parent
                    iconData: Icons.lucide("file-text")
                    color: Theme.colors.primary
                    size: 18
                }
            }
            Label {
                objectName: "bulkMappingTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: page.title
                color: Theme.colors.textPrimary
                font.pixelSize: 18
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.colors.divider
        }
    }

    BulkMappingScreenState {
        id: bulk

        objectName: "bulkMappingState"
        view: page
        labId: page.labId
        completion: page.completion
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        GridLayout {
            id: selectors

            Layout.fillWidth: true
            Layout.margins: 16
            columns: width > 520 ? 2 : 1
            columnSpacing: 16
            rowSpacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 6

                Label {
                    text: qsTr("Department *")
                    font.weight: Font.DemiBold
                    color: Theme.colors.textPrimary
                }
                AppComboBox {
                    objectName: "bulkMappingDepartment"
                    Accessible.name: qsTr("Department")
                    Layout.fillWidth: true
                    model: bulk.departmentLabels
                    currentIndex: bulk.departmentIndex
                    displayText: currentIndex < 0 ? qsTr("Select department") : currentText
                    onActivated: index => bulk.chooseDepartment(index)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 6

                Label {
                    text: qsTr("Service Type")
                    font.weight: Font.DemiBold
                    color: Theme.text.textSecondary
                }
                AppComboBox {
                    objectName: "bulkMappingServiceType"
                    Accessible.name: qsTr("Service Type")
                    Layout.fillWidth: true
                    enabled: false
                    model: bulk.serviceTypeLabels
                    currentIndex: 0
                }
            }
        }

        TabBar {
            objectName: "bulkMappingTabs"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            z: 1
            currentIndex: bulk.tab
            onCurrentIndexChanged: bulk.tab = currentIndex

            BulkDiscountTabButton {
                objectName: "bulkMappingExportTab"
                text: qsTr("Export")
                iconData: Icons.lucide("download")
            }
            BulkDiscountTabButton {
                objectName: "bulkMappingImportTab"
                text: qsTr("Import / Validate")
                iconData: Icons.lucide("upload")
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            currentIndex: bulk.tab

            BulkMappingExportTab {
                screen: bulk
            }
            BulkMappingImportTab {
                screen: bulk
            }
        }
    }
}
