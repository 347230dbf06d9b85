pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The filter and sort panel of a lab's test catalogue (a side panel, or a bottom sheet on a
// phone): mapping state and department on "Filter", service types on "Service", the sort field
// and order on "Sort"; "Apply" hands the values back, every other way of closing discards them.
Item {
    id: panel

    required property labTestFilterValues initial

    objectName: "LabTestFilter"
    implicitWidth: 420
    implicitHeight: 680

    LabTestFilterState {
        id: filter

        initial: panel.initial
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FilterPanelHeader {
            Layout.fillWidth: true
            title: qsTr("Filter & Sort Tests")
            icon: Icons.lucide("filter")
        }

        TabBar {
            id: tabs

            objectName: "labTestFilterTabs"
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
                        "label": qsTr("Service"),
                        "icon": "truck"
                    }, {
                        "label": qsTr("Sort"),
                        "icon": "list-ordered"
                    }]

                delegate: TabButton {
                    id: tab

                    required property var modelData
                    required property int index

                    objectName: "labTestFilterTab" + index
                    contentItem: RowLayout {
                        spacing: 8

                        Item {
                            Layout.fillWidth: true
                        }
                        AppIcon {
                            iconData: Icons.lucide(tab.modelData.icon)
                            color: tab.checked ? Theme.colors.primary : Theme.colors.textSecondary
                            size: 16
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: tab.modelData.label
                            color: tab.checked ? Theme.text.primary : Theme.text.textSecondary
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

            LabTestFilterTab {
                filter: filter
            }
            LabTestServiceTab {
                filter: filter
            }
            LabTestSortTab {
                filter: filter
            }
        }

        LabTestFilterFooter {
            Layout.fillWidth: true
            filter: filter
        }
    }
}
