import QtQuick
import Halvo

// The filter and sort panel of a lab's order list: the filters on "Filter" (the server's lists
// are fetched as it opens), the sort field and order on "Sort"; "Apply" hands the ten values back.
FilterPanel {
    id: panel

    required property labOrderFilterValues initial

    objectName: "LabOrderFilter"
    name: "orderFilter"
    implicitHeight: 720
    title: qsTr("Filter & Sort Orders")
    iconData: Icons.lucideGlyph(0xE29A)
    loading: orders.optionsLoading
    tabs: [{
            "label": qsTr("Filter"),
            "icon": Icons.lucide("filter")
        }, {
            "label": qsTr("Sort"),
            "icon": Icons.lucideGlyph(0xE37D)
        }]
    filter: LabOrderFilterState {
        id: orders

        initial: panel.initial
        Component.onCompleted: open()
    }

    FilterTabPage {
        FilterSectionTitle {
            text: qsTr("Archive Status")
            iconData: Icons.lucide("archive")
            tint: Theme.colors.primary
        }
        FilterChipFlow {
            filter: panel.filter
            section: "archived"
            name: "archiveChips"
        }
        FilterSectionTitle {
            text: qsTr("SLA Breached")
            iconData: Icons.lucide("alert-triangle")
            tint: Theme.colors.error
        }
        FilterChipFlow {
            filter: panel.filter
            section: "slaBreached"
            name: "slaChips"
        }
        FilterSectionTitle {
            text: qsTr("Order Status (Multi-select)")
            iconData: Icons.lucideGlyph(0xE191)
        }
        FilterTileGrid {
            filter: panel.filter
            section: "status"
            name: "statusTiles"
        }
        FilterSectionTitle {
            text: qsTr("Order Stage (Multi-select)")
            iconData: Icons.lucideGlyph(0xE0E2)
        }
        FilterTileGrid {
            filter: panel.filter
            section: "stage"
            name: "stageTiles"
        }
        FilterSectionTitle {
            text: qsTr("Department")
            iconData: Icons.lucide("building-2")
            tint: Theme.colors.info
        }
        FilterTileGrid {
            filter: panel.filter
            section: "department"
            name: "departmentTiles"
        }
        FilterSectionTitle {
            text: qsTr("Service Type")
            iconData: Icons.lucide("truck")
            tint: Theme.colors.warning
        }
        FilterTileGrid {
            filter: panel.filter
            section: "serviceType"
            name: "serviceTypeTiles"
        }
        FilterSectionTitle {
            text: qsTr("Payment Method")
            iconData: Icons.lucide("credit-card")
            tint: Theme.colors.success
        }
        FilterChipFlow {
            filter: panel.filter
            section: "paymentOption"
            name: "paymentChips"
            checkMark: true
        }
        FilterSectionTitle {
            text: qsTr("Appointment Filter")
            iconData: Icons.lucide("calendar")
            tint: Theme.colors.info
        }
        FilterChipFlow {
            filter: panel.filter
            section: "appointment"
            name: "appointmentChips"
        }
    }
    FilterTabPage {
        FilterSectionTitle {
            text: qsTr("Sort By")
            iconData: Icons.lucideGlyph(0xE37D)
        }
        FilterOptionList {
            filter: panel.filter
            section: "sortField"
            name: "orderSortField"
        }
        FilterSectionTitle {
            text: qsTr("Sort Order")
            iconData: Icons.lucideGlyph(0xE046)
        }
        FilterSortOrder {
            filter: panel.filter
            name: "orderSortOrder"
            summaryName: "orderSortLine"
        }
    }
}
