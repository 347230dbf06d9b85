import QtQuick
import Halvo

// The filter and sort panel of the lab users screen: role and status from the server's lists on
// "Filter", the sort field and order on "Sort"; "Apply" hands the four values back.
FilterPanel {
    id: panel

    required property userFilterSetup setup

    objectName: "UserFilter"
    name: "userFilter"
    title: qsTr("Filter Users")
    iconData: Icons.lucide("filter")
    tabs: [{
            "label": qsTr("Filter"),
            "icon": Icons.lucide("filter")
        }, {
            "label": qsTr("Sort"),
            "icon": Icons.lucide("list-ordered")
        }]
    filter: UserFilterState {
        setup: panel.setup
    }

    FilterTabPage {
        FilterSectionTitle {
            text: qsTr("Role")
            iconData: Icons.lucide("user-check")
        }
        FilterOptionList {
            filter: panel.filter
            section: "role"
            name: "userFilterOption"
        }
        FilterSectionTitle {
            text: qsTr("Status")
            iconData: Icons.lucide("shield-check")
        }
        FilterOptionList {
            filter: panel.filter
            section: "status"
            name: "userFilterOption"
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
            name: "userFilterOption"
        }
        FilterSectionTitle {
            text: qsTr("Sort Order")
            iconData: Icons.lucide("arrow-up")
        }
        FilterSortOrder {
            filter: panel.filter
            name: "userSortOrder"
            summaryName: ""
        }
    }
}
