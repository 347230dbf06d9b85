import QtQuick
import QtQuick.Controls
import Halvo

// A small rounded status badge in its colour.
Rectangle {
    id: pill

    required property bulkMappingBadge badge
    readonly property string text: pill.badge.text

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    radius: height / 2
    color: Qt.alpha(pill.badge.color, 0.15)

    Label {
        id: label

        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: pill.badge.text
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.current.textShade(pill.badge.color)
    }
}
