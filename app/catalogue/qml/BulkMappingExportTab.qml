pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The export tab: the three exports, then their instructions.
Flickable {
    id: tab

    required property BulkMappingScreenState screen

    objectName: "bulkMappingExport"
    contentWidth: width
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
    }

    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: tab.width - 32
        spacing: 12

        Repeater {
            model: tab.screen.exportRows

            delegate: BulkMappingExportButton {
                required property bulkMappingExportRow modelData
                required property int index

                objectName: "exportRow" + index
                Layout.fillWidth: true
                entry: modelData
                onClicked: tab.screen.exportRow(index)
            }
        }

        BulkMappingInstructions {
            Layout.fillWidth: true
            Layout.topMargin: 4
            lines: tab.screen.exportInstructions
        }
    }
}
