import QtQuick
import QtQuick.Layouts
import Halvo

// A section title in bold with its count in a small rounded badge.
RowLayout {
    id: label

    property string title
    property int count: 0
    property color textColor: Theme.colors.textPrimary
    property color badgeColor: Theme.colors.textSecondary

    spacing: 8

    AppText {
        textFormat: Text.PlainText
        text: label.title
        color: Theme.current.textShade(label.textColor)
        font.pixelSize: 14
        font.weight: Font.Bold
    }
    Rectangle {
        implicitWidth: countText.implicitWidth + 14
        implicitHeight: countText.implicitHeight + 4
        radius: height / 2
        color: Qt.alpha(label.badgeColor, 0.15)

        AppText {
            id: countText

            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: label.count
            color: Theme.current.textShade(label.badgeColor)
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }
}
