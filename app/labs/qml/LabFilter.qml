import QtQuick
import Halvo

// The filter and sort panel of the labs directory: account and verification status on "Filter",
// the sort field and order on "Sort"; "Apply" hands the four values back.
FilterPanel {
    id: panel

    required property labFilterValues initial

    objectName: "LabFilter"
    name: "labFilter"
    title: qsTr("Filter & Sort Labs")
    iconData: Icons.lucide("filter")
    tabs: [{
            "label": qsTr("Filter"),
            "icon": Icons.lucide("filter")
        }, {
            "label": qsTr("Sort"),
            "icon": Icons.lucide("list-ordered")
        }]
    filter: LabFilterState {
        initial: panel.initial
    }

    FilterTabPage {
        FilterSectionTitle {
            text: qsTr("Account Status")
            iconData: Icons.lucide("user-check")
        }
        FilterChipFlow {
            filter: panel.filter
            section: "active"
            name: "accountChip"
        }
        FilterSectionTitle {
            text: qsTr("Verification Status")
            iconData: Icons.lucide("shield-check")
        }
        FilterTileGrid {
            filter: panel.filter
            section: "status"
            name: "statusCell"
        }
    }
    FilterTabPage {
        FilterSectionTitle {
            text: qsTr("Sort By")
            iconData: Icons.lucide("list-ordered")
        }
        FilterOptionList {
            filter: panel.filter
            section: "sortField"
        }
        FilterSectionTitle {
            text: qsTr("Sort Order")
            iconData: Icons.lucide("arrow-up")
        }
        FilterSortOrder {
            filter: panel.filter
        }
    }
}
