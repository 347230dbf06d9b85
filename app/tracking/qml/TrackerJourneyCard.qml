import QtQuick
import QtQuick.Layouts
import Halvo

// "On the way": the agent's current coordinates and, when known, the destination's.
Rectangle {
    id: card

    property string currentText
    property string destinationText
    property bool hasDestination

    objectName: "trackerJourneyCard"
    implicitHeight: content.implicitHeight + 28
    radius: 20
    border.color: Theme.colors.border
    border.width: 1

    // Rounded at the top only.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 1
        height: parent.radius
        color: parent.color
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        anchors.topMargin: 10
        spacing: 10

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 40
            height: 4
            radius: 2
            color: Theme.colors.divider
        }
        RowLayout {
            spacing: 12

            Rectangle {
                width: 40
                height: 40
                radius: 20
                color: Theme.colors.accentSurface

                AppIcon {
                    anchors.centerIn: parent
                    iconData: Icons.lucide("map-pin")
                    color: Theme.colors.primary
                    size: 20
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                AppText {
                    text: qsTr("On the way")
                    color: Theme.colors.textPrimary
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                AppText {
                    Layout.fillWidth: true
                    text: qsTr("Phlebotomist is en route to destination")
                    color: Theme.text.textSecondary
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
            }
        }
        RowLayout {
            spacing: 8

            AppIcon {
                iconData: Icons.lucide("navigation")
                color: Theme.colors.primary
                size: 16
            }
            AppText {
                objectName: "trackerCurrent"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.currentText
                color: Theme.colors.textPrimary
                font.pixelSize: 13
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        RowLayout {
            visible: card.hasDestination
            spacing: 8

            AppIcon {
                iconData: Icons.lucide("map-pin")
                color: Theme.colors.error
                size: 16
            }
            AppText {
                objectName: "trackerDestination"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.destinationText
                color: Theme.colors.textPrimary
                font.pixelSize: 13
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
}
