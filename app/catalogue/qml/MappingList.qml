import QtQuick
import QtQuick.Layouts
import Halvo

// The bordered list of the mapping tab's parameters or instructions.
Rectangle {
    id: root

    default property alias rows: column.data

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight
    radius: 10
    color: "transparent"
    border.width: 1
    border.color: Theme.colors.border

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0
    }
}
