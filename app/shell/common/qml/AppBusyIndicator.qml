import QtQuick
import QtQuick.Controls

// The toolkit's busy indicator, read by assistive technology as a progress bar, "Loading". The
// toolkit's control takes back its own role (an unknown object to AT-SPI readers) whenever
// accessibility comes on, so the role is its frame's and the control is left out.
Item {
    property alias running: indicator.running

    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Loading")

    BusyIndicator {
        id: indicator

        anchors.fill: parent
        Accessible.ignored: true
    }
}
