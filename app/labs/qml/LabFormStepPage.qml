import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A step page: its content in a column that scrolls when the page is short.
Flickable {
    id: page

    required property LabFormState formState
    default property alias content: column.data

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 32
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column

        x: 4
        y: 16
        width: page.width - 8
        spacing: 16
    }
}
