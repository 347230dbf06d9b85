import QtQuick
import QtQuick.Controls

Item {
    Button {
        anchors.centerIn: parent
        text: "Button"
    }
}
