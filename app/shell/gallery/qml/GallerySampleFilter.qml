pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A sample filter panel: the header, a choice of status and Apply, which closes the panel with
// the chosen filter.
ColumnLayout {
    id: panel

    property string status: "NEW"

    objectName: "sampleFilter"
    spacing: 0

    FilterPanelHeader {
        Layout.fillWidth: true
        title: qsTr("Filter & Sort Orders")
        icon: Icons.lucide("filter")
    }

    Flow {
        Layout.fillWidth: true
        Layout.margins: 20
        spacing: 8

        Repeater {
            model: ["NEW", "ACCEPTED", "IN_PROGRESS", "COMPLETED", "CANCELLED"]

            delegate: Button {
                required property string modelData

                text: modelData
                checkable: true
                checked: panel.status === modelData
                onClicked: panel.status = modelData
            }
        }
    }

    Item {
        Layout.fillHeight: true
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 20
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        AppTextButton {
            text: qsTr("Reset")
            onClicked: panel.status = "NEW"
        }
        AppIconTextButton {
            objectName: "applyFilter"
            iconData: Icons.lucide("check")
            text: qsTr("Apply")
            fillColor: Theme.colors.primary
            textColor: Theme.onColor
            onClicked: Navigator.pop("status=" + panel.status)
        }
    }
}
