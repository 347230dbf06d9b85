pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One staff account: the initials on a gradient square, the name with the allowed buttons, one
// contact line and the role and status chips. Tapping the card does nothing.
Pane {
    id: card

    required property userCard model
    property bool wide: false

    signal editRequested
    signal deleteRequested

    padding: wide ? 16 : 14

    background: Rectangle {
        radius: 14
        color: Theme.colors.card
        border.color: Theme.colors.border
    }

    RowLayout {
        anchors.fill: parent
        spacing: 14

        DiagonalGradient {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: 12
            begin: Theme.colors.primary
            end: Theme.colors.secondary

            Label {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: card.model.initials
                color: "white"
                font.bold: true
                font.pixelSize: 17
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "userName"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.model.fullName
                    elide: Text.ElideRight
                    font.bold: true
                    font.pixelSize: card.wide ? 16 : 15
                    color: Theme.colors.textPrimary
                }
                AppIconButton {
                    objectName: "editUser"
                    visible: card.model.canEdit
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Edit User")
                    onClicked: card.editRequested()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("notebook-pen")
                        color: Theme.colors.primary
                        size: 16
                    }
                }
                AppIconButton {
                    objectName: "deleteUser"
                    visible: card.model.canDelete
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Delete User")
                    onClicked: card.deleteRequested()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("user-x")
                        color: Theme.colors.error
                        size: 16
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                AppIcon {
                    iconData: Icons.lucide(card.model.contactIcon)
                    color: Theme.text.textSecondary
                    size: 14
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.model.contact
                    elide: Text.ElideRight
                    color: Theme.text.textSecondary
                    font.pixelSize: 13
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: card.model.roles

                    delegate: Rectangle {
                        id: chip

                        required property string modelData

                        width: roleRow.implicitWidth + 16
                        height: 24
                        radius: 12
                        color: Qt.alpha(Theme.colors.primary, 0.1)

                        RowLayout {
                            id: roleRow

                            anchors.centerIn: parent
                            spacing: 4

                            AppIcon {
                                iconData: Icons.lucide("shield")
                                color: Theme.colors.primary
                                size: 11
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: chip.modelData
                                color: Theme.text.primary
                                font.pixelSize: 11
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "userStatus"
                    width: statusRow.implicitWidth + 16
                    height: 24
                    radius: 12
                    color: Qt.alpha(card.model.statusColor, 0.12)

                    RowLayout {
                        id: statusRow

                        anchors.centerIn: parent
                        spacing: 5

                        Rectangle {
                            width: 6
                            height: 6
                            radius: 3
                            color: card.model.statusColor
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: card.model.status
                            color: Theme.current.textShade(card.model.statusColor)
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
}
