import QtQuick
import QtQuick.Layouts
import Halvo

// The filter and sort panel of a lab's test catalogue: mapping state and department on "Filter",
// the service types on "Service", the sort field and order on "Sort"; "Apply" hands the values
// back.
FilterPanel {
    id: panel

    required property labTestFilterValues initial

    objectName: "LabTestFilter"
    name: "labTestFilter"
    implicitHeight: 680
    title: qsTr("Filter & Sort Tests")
    iconData: Icons.lucide("filter")
    tabs: [{
            "label": qsTr("Filter"),
            "icon": Icons.lucide("filter")
        }, {
            "label": qsTr("Service"),
            "icon": Icons.lucide("truck")
        }, {
            "label": qsTr("Sort"),
            "icon": Icons.lucide("list-ordered")
        }]
    filter: LabTestFilterState {
        id: tests

        initial: panel.initial
    }

    FilterTabPage {
        FilterSectionTitle {
            text: qsTr("Mapping Status")
            iconData: Icons.lucide("link")
        }
        FilterOptionList {
            filter: panel.filter
            section: "mapped"
            name: "filterRow"
            radio: false
        }
        FilterSectionTitle {
            text: qsTr("Department")
            iconData: Icons.lucide("building-2")
            tint: tests.departmentTint
        }
        FilterOptionList {
            filter: panel.filter
            section: "department"
            name: "filterRow"
            radio: false
        }
    }
    FilterTabPage {
        FilterSectionTitle {
            text: qsTr("Service Types")
            iconData: Icons.lucide("truck")
            tint: tests.serviceTint
        }
        AppText {
            Layout.fillWidth: true
            text: qsTr("Select service types to filter by")
            color: Theme.text.textSecondary
            font.pixelSize: 13
        }
        FilterOptionList {
            filter: panel.filter
            section: "serviceType"
            name: "filterRow"
            radio: false
        }
    }
    FilterTabPage {
        FilterSectionTitle {
            text: qsTr("Sort By")
            iconData: Icons.lucide("list-ordered")
        }
        FilterOptionList {
            filter: panel.filter
            section: "sort"
            name: "filterRow"
        }
        FilterSectionTitle {
            text: qsTr("Sort Order")
            iconData: Icons.lucide("arrow-up")
        }
        FilterSortOrder {
            filter: panel.filter
            summaryName: "labTestSortSummary"
        }
    }
}
