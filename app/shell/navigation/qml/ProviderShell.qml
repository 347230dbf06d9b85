pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The navigation shell: a side rail from 600 wide (its entries scroll when they do not fit, its
// scroll bar then shown and a fade where more lie), a floating bottom bar below, around the shell's page stack.
Item {
    id: shell

    property string location
    property RouteStackModel shellStack

    objectName: "ProviderShell"

    // Tooltips keep off the pages' bars (56 high) along the window's top: one that would reach
    // into them shows below its item instead.
    Binding {
        target: shell.ToolTip.toolTip
        property: "topMargin"
        value: 56
    }

    ProviderShellState {
        id: shellState

        location: shell.location
        width: shell.width
        height: shell.height
    }

    Rectangle {
        id: rail

        objectName: "sideRail"
        visible: shellState.usesRail
        width: shellState.usesRail ? shellState.railWidth : 0
        height: parent.height
        color: Theme.colors.surface

        Behavior on width {
            NumberAnimation {
                duration: 220
                easing.type: Easing.InOutCubic
            }
        }

        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: Theme.colors.border
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                spacing: 12

                Rectangle {
                    objectName: "logo"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    Layout.leftMargin: shellState.expanded ? 0 : (rail.width - 24 - 40) / 2
                    radius: 10
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: Theme.colors.primary
                        }
                        GradientStop {
                            position: 1
                            color: Theme.colors.accent
                        }
                    }

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: shellState.logoFallbackIcon
                        color: "white"
                        size: 22
                    }
                    TapArea {
                        anchors.fill: parent
                        radius: 10
                        name: qsTr("Halvo Provider")
                        description: qsTr("Dashboard")
                        onActivated: shellState.openLogo()
                    }
                }
                Item {
                    Layout.preferredWidth: shellState.expanded ? 152 : 0
                    Layout.preferredHeight: 40
                    clip: true
                    visible: Layout.preferredWidth > 0

                    Behavior on Layout.preferredWidth {
                        NumberAnimation {
                            duration: 200
                            easing.type: Easing.InOutCubic
                        }
                    }

                    Column {
                        anchors.verticalCenter: parent.verticalCenter

                        Label {
                            text: qsTr("Halvo")
                            font.bold: true
                            font.pixelSize: 18
                            color: Theme.text.primary
                        }
                        Label {
                            text: qsTr("Provider")
                            color: Theme.text.textSecondary
                        }
                    }
                }
            }

            Flickable {
                id: railList

                objectName: "railList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentHeight: railColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                // More entries than the rail shows: its scroll bar stays shown in the rail's margin,
                // and the entries fade at the edge they lie past.
                ScrollBar.vertical: ScrollBar {
                    objectName: "railScrollBar"
                    parent: rail
                    x: rail.width - width - 4
                    y: railList.y + 12
                    height: railList.height
                    interactive: false
                    policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                ScrollEdges {
                    objectName: "railScrollEdges"
                    flickable: railList
                    color: Theme.colors.surface
                }

                Column {
                    id: railColumn

                    width: railList.width
                    spacing: 4

                    Repeater {
                        model: shellState.globalEntries

                        delegate: ShellNavEntry {
                            id: railEntry

                            objectName: "railItem:" + railEntry.entry.route
                            width: railColumn.width
                            expanded: shellState.expanded
                            onClicked: shellState.open(railEntry.entry.route)
                        }
                    }
                    Item {
                        width: railColumn.width
                        height: 36
                        visible: shellState.entityEntries.count > 0
                        clip: true

                        Label {
                            objectName: "facilitySection"
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 6
                            width: shellState.expanded ? 200 : 0
                            clip: true
                            text: qsTr("THIS FACILITY")
                            font.pixelSize: 11
                            font.bold: true
                            color: Theme.text.textSecondary
                        }
                    }
                    Repeater {
                        model: shellState.entityEntries

                        delegate: ShellNavEntry {
                            id: entityEntry

                            objectName: "railItem:" + entityEntry.entry.route
                            width: railColumn.width
                            expanded: shellState.expanded
                            onClicked: shellState.open(entityEntry.entry.route)
                        }
                    }
                }
            }

            AppItemDelegate {
                objectName: "railToggle"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                text: shellState.toggleTooltip
                onClicked: shellState.toggleExpanded()
                ToolTip.visible: hovered
                ToolTip.delay: 350
                ToolTip.text: shellState.toggleTooltip
                contentItem: Row {
                    spacing: 12
                    leftPadding: shellState.expanded ? 4 : (parent.width - 24 - 24) / 2

                    Label {
                        textFormat: Text.PlainText
                        text: shellState.toggleGlyph
                        font.family: Icons.lucideFamily
                        font.pixelSize: 20
                        color: Theme.text.textSecondary
                    }
                    Label {
                        width: shellState.expanded ? 140 : 0
                        clip: true
                        visible: width > 0
                        text: qsTr("Collapse")
                        color: Theme.text.textSecondary
                    }
                }
            }
        }
    }

    RouteStackView {
        id: pages

        objectName: "shellPages"
        x: rail.width
        width: shellState.usesRail ? parent.width - rail.width : parent.width
        height: shellState.usesRail ? parent.height : parent.height - bar.height - 16
        model: shell.shellStack
        scope: shellState.scope
        media: shellState.media
    }

    Rectangle {
        id: bar

        objectName: "bottomBar"
        visible: !shellState.usesRail
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: parent.width - 16
        height: 64
        radius: 20
        color: Theme.colors.surface
        border.color: Theme.colors.border

        RowLayout {
            anchors.fill: parent
            anchors.margins: 4
            spacing: 0

            Repeater {
                model: shellState.barEntries

                delegate: ShellNavEntry {
                    id: barEntry

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    inBar: true
                    onClicked: shellState.open(barEntry.entry.route)
                }
            }
            ShellNavEntry {
                id: moreEntry

                objectName: "moreEntry"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: shellState.hasMore
                entry: shellState.moreEntry
                label: qsTr("More")
                inBar: true
                onClicked: moreSheet.open()
            }
        }
    }

    Drawer {
        id: moreSheet

        objectName: "moreSheet"
        PopupTitle.text: moreEntry.label
        edge: Qt.BottomEdge
        width: shell.width
        height: Math.min(shell.height * 0.6, sheetColumn.implicitHeight + 32)
        modal: true

        Column {
            id: sheetColumn

            width: parent.width
            topPadding: 8

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 4
                radius: 2
                color: Theme.colors.border
            }
            Repeater {
                model: shellState.moreEntries

                delegate: ShellNavEntry {
                    id: moreRow

                    x: 12
                    width: sheetColumn.width - 24
                    onClicked: {
                        moreSheet.close();
                        shellState.open(moreRow.entry.route);
                    }
                }
            }
        }
    }
}
