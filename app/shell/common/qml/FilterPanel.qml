pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A filter and sort panel (a side panel, or a bottom sheet on a phone): the header, one tab a
// page, the pages (FilterTabPage, in the order of `tabs`), and the footer with the chips of what
// changed, "Reset All", "Cancel" and "Apply". "Apply" hands the state's value back, every other
// way of closing discards it. `name` names the parts: "<name>Tab1", "<name>Apply".
Item {
    id: panel

    required property FilterPanelState filter
    property string title
    property appIconData iconData
    property string name
    // A tab a page: {label, icon}.
    property var tabs: []
    // While set, a spinner stands in for the pages.
    property bool loading: false
    default property alias pages: stack.data

    implicitWidth: 420
    implicitHeight: 640

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FilterPanelHeader {
            Layout.fillWidth: true
            title: panel.title
            icon: panel.iconData
        }

        TabBar {
            id: tabBar

            objectName: panel.name + "Tabs"
            Layout.fillWidth: true

            background: Rectangle {
                color: Theme.colors.surface

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.colors.border
                }
            }

            Repeater {
                model: panel.tabs

                delegate: AppTabButton {
                    id: tab

                    required property var modelData
                    required property int index

                    objectName: panel.name + "Tab" + index
                    text: tab.modelData.label
                    contentItem: RowLayout {
                        spacing: 8

                        Item {
                            Layout.fillWidth: true
                        }
                        AppIcon {
                            iconData: tab.modelData.icon
                            color: tab.checked ? Theme.colors.accent : Theme.text.textSecondary
                            size: 16
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: tab.text
                            color: tab.checked ? Theme.text.accent : Theme.text.textSecondary
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ProgressSpinner {
                objectName: panel.name + "Loading"
                anchors.centerIn: parent
                visible: panel.loading
                color: Theme.colors.accent
            }
            StackLayout {
                id: stack

                anchors.fill: parent
                visible: !panel.loading
                currentIndex: tabBar.currentIndex
            }
        }

        FilterPanelFooter {
            Layout.fillWidth: true
            filter: panel.filter
            name: panel.name
        }
    }
}
