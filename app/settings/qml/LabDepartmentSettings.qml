pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The Departments panel: the header strip (the line or the search field, the select-all button
// and the count badge), the tiles two to a row, and the save bar while the choice differs from
// the lab's.
Item {
    id: panel

    required property string labId
    required property labRecord lab

    objectName: "LabDepartmentSettings"

    LabDepartmentSettingsState {
        id: departments

        view: panel
        labId: panel.labId
        lab: panel.lab
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                spacing: 12
                visible: !departments.isSearching

                AppIcon {
                    iconData: Icons.lucide("building-2")
                    color: Theme.colors.primary
                    size: 22
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Select departments this lab offers")
                    font: Theme.current.font("titleSmall")
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
                AppIconButton {
                    objectName: "departmentSearchOpen"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Search")
                    onClicked: departments.startSearch()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("search")
                        color: Theme.text.textSecondary
                        size: 20
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                spacing: 8
                visible: departments.isSearching

                TextField {
                    id: search

                    objectName: "departmentSearch"
                    Accessible.name: placeholderText
                    Layout.fillWidth: true
                    placeholderText: qsTr("Search departments...")
                    placeholderTextColor: Theme.text.textHint
                    text: departments.searchText
                    background: null
                    onTextEdited: departments.searchText = text
                    onVisibleChanged: {
                        if (visible)
                            forceActiveFocus();
                    }
                }
                AppIconButton {
                    objectName: "departmentSearchClose"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Close search")
                    onClicked: departments.closeSearch()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("x")
                        color: Theme.text.textSecondary
                        size: 20
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                AppIconTextButton {
                    objectName: "departmentSelectAll"
                    text: departments.selectAllText
                    iconData: departments.selectAllIcon
                    onClicked: departments.selectAll()
                }
                Item {
                    Layout.fillWidth: true
                }
                Rectangle {
                    implicitWidth: badge.implicitWidth + 24
                    implicitHeight: badge.implicitHeight + 10
                    radius: height / 2
                    color: Qt.alpha(Theme.colors.primary, 0.12)

                    Label {
                        id: badge

                        objectName: "departmentBadge"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: departments.badgeText
                        font: Theme.current.font("labelLarge")
                        color: Theme.text.primary
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "departmentsEmpty"
                anchors.centerIn: parent
                visible: departments.showsEmpty
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconData: Icons.lucide("search")
                    color: Theme.text.textSecondary
                    size: 40
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("No departments found")
                    font: Theme.current.font("bodyLarge")
                    color: Theme.text.textSecondary
                }
            }

            GridView {
                id: grid

                objectName: "departmentGrid"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                visible: !departments.showsEmpty
                clip: true
                cellWidth: width / 2
                cellHeight: 140
                boundsBehavior: Flickable.StopAtBounds
                model: departments.tiles

                ScrollBar.vertical: ScrollBar {}

                delegate: LabDepartmentTile {
                    required property departmentTile modelData

                    width: grid.cellWidth
                    height: grid.cellHeight
                    tile: modelData
                    onToggled: departments.toggleDepartment(modelData.wire)
                }
            }
        }

        SettingsSaveBar {
            Layout.fillWidth: true
            visible: departments.hasChanges
            text: departments.saveText
            busy: departments.busy
            onSave: departments.saveChanges()
        }
    }
}
