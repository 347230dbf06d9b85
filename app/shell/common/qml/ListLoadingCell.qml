import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The trailing cell of a list while its next page loads: a spinner over `text` (none when
// empty), `padding` taller than the two; `large` draws the busy indicator at 28 and a larger
// text instead of the small spinner.
Item {
    id: cell

    property string text
    property bool large: false
    property real spinnerSize: 18
    property real padding: 16

    implicitHeight: column.implicitHeight + cell.padding

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        spacing: cell.large ? 8 : 6

        ProgressSpinner {
            Layout.alignment: Qt.AlignHCenter
            visible: !cell.large
            size: cell.spinnerSize
        }
        AppBusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: cell.large
            implicitWidth: 28
            implicitHeight: 28
            running: visible
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            visible: cell.text.length > 0
            text: cell.text
            color: Theme.text.textSecondary
            font.pixelSize: cell.large ? 13 : 12
        }
    }
}
