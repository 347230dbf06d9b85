pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The "Filter" tab of the test filter panel: the mapping state and the department.
Flickable {
    id: tab

    required property LabTestFilterState filter

    contentWidth: width
    contentHeight: content.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
    }

    ColumnLayout {
        id: content

        x: 20
        y: 20
        width: tab.width - 40
        spacing: 10

        LabTestFilterHeading {
            Layout.fillWidth: true
            title: qsTr("Mapping Status")
            icon: Icons.lucide("link")
        }
        Repeater {
            model: tab.filter.mappingChoices

            delegate: LabTestFilterRow {
                required property labTestChoice modelData

                choice: modelData
                chosenColor: Theme.colors.primary
                onClicked: tab.filter.chooseMapping(modelData.value)
            }
        }

        LabTestFilterHeading {
            Layout.fillWidth: true
            Layout.topMargin: 10
            title: qsTr("Department")
            icon: Icons.lucide("building-2")
            tint: tab.filter.departmentTint
        }
        Repeater {
            model: tab.filter.departmentChoices

            delegate: LabTestFilterRow {
                required property labTestChoice modelData

                choice: modelData
                onClicked: tab.filter.toggleDepartment(modelData.value)
            }
        }
    }
}
