import QtQuick
import QtQuick.Controls
import Halvo

// "Estimated Arrival": the route's duration ("Calculating..." until known) and its distance.
Pane {
    id: card

    property string durationText
    property string distanceText
    property bool hasDistance
    property color cardColor

    objectName: "trackerInfoCard"
    padding: 14
    background: Rectangle {
        color: card.cardColor
        radius: 12
        border.color: Theme.colors.border
        border.width: 1
    }

    Row {
        spacing: 12

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconData: Icons.lucide("clock")
            color: Theme.colors.primary
            size: 26
        }
        Column {
            spacing: 2

            AppText {
                text: qsTr("Estimated Arrival")
                color: Theme.text.textSecondary
                font.pixelSize: 12
            }
            AppText {
                objectName: "trackerDuration"
                textFormat: Text.PlainText
                text: card.durationText
                color: Theme.colors.textPrimary
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            AppText {
                objectName: "trackerDistance"
                visible: card.hasDistance
                textFormat: Text.PlainText
                text: card.distanceText
                color: Theme.text.textSecondary
                font.pixelSize: 13
            }
        }
    }
}
