pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The filter and sort panel of the labs directory (a side panel, or a bottom sheet on a phone):
// account and verification status on "Filter", the sort field and order on "Sort"; "Apply" hands
// the four values back, every other way of closing discards them.
Item {
    id: panel

    required property labFilterValues initial

    objectName: "LabFilter"
    implicitWidth: 420
    implicitHeight: 640

    LabFilterState {
        id: filter

        initial: panel.initial
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FilterPanelHeader {
            Layout.fillWidth: true
            title: qsTr("Filter & Sort Labs")
            icon: Icons.lucide("filter")
        }

        TabBar {
            id: tabs

            objectName: "labFilterTabs"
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
                model: [{
                        "label": qsTr("Filter"),
                        "icon": "filter"
                    }, {
                        "label": qsTr("Sort"),
                        "icon": "list-ordered"
                    }]

                delegate: TabButton {
                    id: tab

                    required property var modelData
                    required property int index

                    objectName: "labFilterTab" + index
                    contentItem: RowLayout {
                        spacing: 8

                        Item {
                            Layout.fillWidth: true
                        }
                        AppIcon {
                            iconData: Icons.lucide(tab.modelData.icon)
                            color: tab.checked ? Theme.colors.accent : Theme.colors.textSecondary
                            size: 16
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: tab.modelData.label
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

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            LabFilterTab {
                filter: filter
            }
            LabSortTab {
                filter: filter
            }
        }

        LabFilterFooter {
            Layout.fillWidth: true
            filter: filter
        }
    }
}
