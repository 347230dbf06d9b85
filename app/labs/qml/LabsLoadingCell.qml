import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The trailing cell of the labs directory while a further page loads.
Item {
    implicitHeight: 96

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 8

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 28
            implicitHeight: 28
            running: visible
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Loading more labs...")
            color: Theme.colors.textSecondary
            font.pixelSize: 13
        }
    }
}
