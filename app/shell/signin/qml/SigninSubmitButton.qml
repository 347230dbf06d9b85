import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// The full-width submit button of the sign-in pages; while busy a spinner stands in its place,
// so it cannot be pressed twice. The button is named buttonName, the spinner buttonName + "Busy".
Item {
    id: submit

    property string buttonName
    property string text
    property bool busy

    signal clicked()

    implicitHeight: 52

    AppFilledButton {
        objectName: submit.buttonName
        anchors.fill: parent
        visible: !submit.busy
        text: submit.text
        fillColor: Theme.colors.primary
        font.bold: true
        onClicked: submit.clicked()
    }
    AppBusyIndicator {
        objectName: submit.buttonName + "Busy"
        anchors.centerIn: parent
        visible: submit.busy
        running: visible
    }
}
