import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The filter and sort panel of a lab's order list (a side panel, or a bottom sheet on a phone):
// the filters on "Filter", the sort field and order on "Sort"; "Apply" hands the ten values
// back, every other way of closing discards them.
Item {
    id: panel

    required property labOrderFilterValues initial

    objectName: "LabOrderFilter"
    implicitWidth: 420
    implicitHeight: 720

    LabOrderFilterState {
        id: filter

        initial: panel.initial
        Component.onCompleted: open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FilterPanelHeader {
            Layout.fillWidth: true
            title: qsTr("Filter & Sort Orders")
            icon: Icons.lucideGlyph(0xE29A)
        }

        TabBar {
            id: tabs

            objectName: "orderFilterTabs"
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

            LabOrderFilterTabButton {
                objectName: "orderFilterTab0"
                label: qsTr("Filter")
                iconData: Icons.lucide("filter")
            }
            LabOrderFilterTabButton {
                objectName: "orderFilterTab1"
                label: qsTr("Sort")
                iconData: Icons.lucideGlyph(0xE37D)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ProgressSpinner {
                objectName: "orderFilterLoading"
                anchors.centerIn: parent
                visible: filter.optionsLoading
                color: Theme.colors.accent
            }

            StackLayout {
                anchors.fill: parent
                visible: !filter.optionsLoading
                currentIndex: tabs.currentIndex

                LabOrderFilterTab {
                    filter: filter
                }
                LabOrderSortTab {
                    filter: filter
                }
            }
        }

        LabOrderFilterFooter {
            Layout.fillWidth: true
            filter: filter
        }
    }
}
