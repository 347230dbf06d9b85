pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The side drawer of narrow pages: the brand, the fixed destinations (the current one marked,
// its tap inert) and the sign-out entry. An edge drag opens it while its page is shown and it is
// available.
Drawer {
    id: drawer

    // Whether the page carries the drawer now (narrow pages do).
    property bool available: true

    objectName: "customDrawer"
    PopupTitle.text: brand.text + " " + brandLine.text
    width: 280
    height: parent ? parent.Window.height : 0
    edge: Qt.LeftEdge
    interactive: available && (parent ? parent.visible : false)
    padding: 0

    CustomDrawerState {
        id: drawerState

        onActiveRouteChanged: drawer.close()
    }

    background: DiagonalGradient {
        begin: drawerState.backgroundBegin
        end: drawerState.backgroundEnd
        // Its texts take their shades where they lie (textAt).
        label: "transparent"
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 4

        RowLayout {
            id: header

            readonly property rect area: Qt.rect(column.x + header.x, column.y + header.y, header.width, header.height)

            Layout.fillWidth: true
            spacing: 12

            Image {
                objectName: "drawerHeaderImage"
                Layout.preferredWidth: 60
                Layout.preferredHeight: 60
                visible: drawerState.hasHeaderImage
                source: drawerState.headerImage
                sourceSize.width: 60
                sourceSize.height: 60
            }
            DiagonalGradient {
                objectName: "drawerHeaderTile"
                Layout.preferredWidth: 60
                Layout.preferredHeight: 60
                visible: !drawerState.hasHeaderImage
                radius: 14
                begin: drawerState.tileBegin
                end: drawerState.tileEnd

                AppIcon {
                    anchors.centerIn: parent
                    iconData: drawerState.tileIcon
                    color: "white"
                    size: 30
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    id: brand

                    text: qsTr("Halvo")
                    font.bold: true
                    font.pixelSize: 20
                    color: drawerState.textAt(drawerState.primary, header.area, Qt.size(drawer.width, drawer.height), "transparent")
                }
                Label {
                    id: brandLine

                    text: qsTr("Provider Portal")
                    color: drawerState.textAt(drawerState.textSecondary, header.area, Qt.size(drawer.width, drawer.height), "transparent")
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.bottomMargin: 12
            Layout.preferredHeight: 1
            color: Qt.alpha(drawerState.textSecondary, 0.25)
        }
        Repeater {
            model: drawerState.items

            delegate: AppItemDelegate {
                id: entry

                required property navDestination modelData
                readonly property bool active: modelData.route === drawerState.activeRoute
                readonly property color tint: entry.active ? Qt.alpha(drawerState.activeTint, 0.6) : "transparent"
                readonly property color ink: drawerState.textAt(entry.active ? drawerState.primary : drawerState.textSecondary,
                                                                Qt.rect(column.x + entry.x, column.y + entry.y, entry.width, entry.height),
                                                                Qt.size(drawer.width, drawer.height), entry.tint)

                objectName: "drawerItem:" + modelData.route
                text: modelData.label
                Accessible.selectable: true
                Accessible.selected: entry.active
                Layout.fillWidth: true
                implicitHeight: 48
                leftPadding: 16
                onClicked: drawerState.open(modelData.route)

                background: Rectangle {
                    radius: 12
                    color: entry.active ? entry.tint
                                        : entry.hovered ? Qt.alpha(drawerState.textSecondary, 0.08) : "transparent"
                    border.width: entry.active ? 1 : 0
                    border.color: Qt.alpha(drawerState.primary, 0.5)
                }
                contentItem: RowLayout {
                    spacing: 14

                    AppIcon {
                        iconData: entry.modelData.icon
                        color: entry.ink
                        size: 22
                    }
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: entry.modelData.label
                        color: entry.ink
                        font.weight: entry.active ? Font.DemiBold : Font.Normal
                        font.pixelSize: 15
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
        AppItemDelegate {
            id: signOutEntry

            readonly property color tint: Qt.alpha(drawerState.error, 0.1)
            readonly property color ink: drawerState.textAt(drawerState.error,
                                                            Qt.rect(column.x + signOutEntry.x, column.y + signOutEntry.y,
                                                                    signOutEntry.width, signOutEntry.height),
                                                            Qt.size(drawer.width, drawer.height), signOutEntry.tint)

            objectName: "drawerLogout"
            text: qsTr("Logout")
            Layout.fillWidth: true
            implicitHeight: 48
            leftPadding: 16
            onClicked: drawerState.signOut(drawer.contentItem)

            background: Rectangle {
                radius: 12
                color: signOutEntry.hovered ? Qt.alpha(drawerState.error, 0.16) : signOutEntry.tint
            }
            contentItem: RowLayout {
                spacing: 14

                AppIcon {
                    iconData: drawerState.signOutIcon
                    color: signOutEntry.ink
                    size: 22
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Logout")
                    color: signOutEntry.ink
                    font.weight: Font.DemiBold
                    font.pixelSize: 15
                }
            }
        }
    }
}
