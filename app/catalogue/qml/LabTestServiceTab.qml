pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The "Service" tab of the test filter panel: any number of service types.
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
            title: qsTr("Service Types")
            icon: Icons.lucide("truck")
            tint: tab.filter.serviceTint
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Select service types to filter by")
            color: Theme.colors.textSecondary
            font.pixelSize: 13
        }
        Repeater {
            model: tab.filter.serviceTypeChoices

            delegate: LabTestFilterRow {
                required property labTestChoice modelData

                choice: modelData
                onClicked: tab.filter.toggleServiceType(modelData.value)
            }
        }
    }
}
