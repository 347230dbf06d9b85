pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The "Filter" tab: archive, service level, statuses, stages, department, service type, payment
// method and appointment, scrolling as one.
Flickable {
    id: tab

    required property LabOrderFilterState filter

    contentWidth: width
    contentHeight: content.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
    }

    component ChipFlow: Flow {
        id: flow

        property var choices
        property bool checkMark: false

        signal chosen(string value)

        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: flow.choices

            delegate: LabOrderFilterChip {
                required property labOrderFilterChoice modelData

                choice: modelData
                section: flow.objectName
                checkMark: flow.checkMark
                onClicked: flow.chosen(modelData.value)
            }
        }
    }

    component TileGrid: GridLayout {
        id: grid

        property var choices

        signal chosen(string value)

        Layout.fillWidth: true
        columns: 2
        columnSpacing: 8
        rowSpacing: 8

        Repeater {
            model: grid.choices

            delegate: LabOrderFilterTile {
                required property labOrderFilterChoice modelData

                choice: modelData
                section: grid.objectName
                onClicked: grid.chosen(modelData.value)
            }
        }
    }

    ColumnLayout {
        id: content

        x: 20
        y: 20
        width: tab.width - 40
        spacing: 12

        LabOrderFilterSection {
            title: qsTr("Archive Status")
            iconData: Icons.lucide("archive")
            tint: Theme.colors.primary
        }
        ChipFlow {
            objectName: "archiveChips"
            choices: tab.filter.archiveChips
            onChosen: value => tab.filter.toggleArchive(value)
        }
        LabOrderFilterSection {
            title: qsTr("SLA Breached")
            iconData: Icons.lucide("alert-triangle")
            tint: Theme.colors.error
        }
        ChipFlow {
            objectName: "slaChips"
            choices: tab.filter.slaChips
            onChosen: value => tab.filter.toggleSla(value)
        }
        LabOrderFilterSection {
            title: qsTr("Order Status (Multi-select)")
            iconData: Icons.lucideGlyph(0xE191)
        }
        TileGrid {
            objectName: "statusTiles"
            choices: tab.filter.statusTiles
            onChosen: value => tab.filter._toggleStatusSelection(value)
        }
        LabOrderFilterSection {
            title: qsTr("Order Stage (Multi-select)")
            iconData: Icons.lucideGlyph(0xE0E2)
        }
        TileGrid {
            objectName: "stageTiles"
            choices: tab.filter.stageTiles
            onChosen: value => tab.filter._toggleStageSelection(value)
        }
        LabOrderFilterSection {
            title: qsTr("Department")
            iconData: Icons.lucide("building-2")
            tint: Theme.colors.info
        }
        TileGrid {
            objectName: "departmentTiles"
            choices: tab.filter.departmentTiles
            onChosen: value => tab.filter.toggleDepartment(value)
        }
        LabOrderFilterSection {
            title: qsTr("Service Type")
            iconData: Icons.lucide("truck")
            tint: Theme.colors.warning
        }
        TileGrid {
            objectName: "serviceTypeTiles"
            choices: tab.filter.serviceTypeTiles
            onChosen: value => tab.filter.toggleServiceType(value)
        }
        LabOrderFilterSection {
            title: qsTr("Payment Method")
            iconData: Icons.lucide("credit-card")
            tint: Theme.colors.success
        }
        ChipFlow {
            objectName: "paymentChips"
            choices: tab.filter.paymentChips
            onChosen: value => tab.filter.togglePayment(value)
            checkMark: true
        }
        LabOrderFilterSection {
            title: qsTr("Appointment Filter")
            iconData: Icons.lucide("calendar")
            tint: Theme.colors.info
        }
        ChipFlow {
            objectName: "appointmentChips"
            choices: tab.filter.appointmentChips
            onChosen: value => tab.filter.toggleAppointment(value)
        }
    }
}
