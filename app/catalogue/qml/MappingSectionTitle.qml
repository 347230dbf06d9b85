import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A divider and a section title of the mapping tab, with its count badge when it has one.
ColumnLayout {
    id: root

    property string title
    property string badge

    Layout.fillWidth: true
    spacing: 12

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.colors.divider
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Label {
            textFormat: Text.PlainText
            text: root.title
            color: Theme.colors.textPrimary
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        LabTestTag {
            objectName: "mappingBadge"
            visible: root.badge.length > 0
            label: root.badge
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
