import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A page of a filter panel: its sections in one scrolling column.
Flickable {
    id: page

    default property alias sections: column.data

    contentWidth: width
    contentHeight: column.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
    }

    ColumnLayout {
        id: column

        x: 20
        y: 20
        width: page.width - 40
        spacing: 12
    }
}
