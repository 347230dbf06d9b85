import QtQuick
import Halvo

// The count of applied filters over the top right corner of a list screen's filter button,
// shown while there is one; `ringed` draws a white ring around it.
Rectangle {
    id: badge

    required property int count
    property bool ringed: false
    // The count's object name.
    property string countName

    visible: badge.count > 0
    width: 18
    height: 18
    radius: width / 2
    // The error's shade that the white count reads on.
    color: Theme.current.fill(Theme.colors.error)
    border.width: badge.ringed ? 2 : 0
    border.color: "white"

    AppText {
        objectName: badge.countName
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: badge.count
        color: "white"
        font.pixelSize: 10
        font.weight: Font.Bold
    }
}
