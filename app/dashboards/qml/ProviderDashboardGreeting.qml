import QtQuick
import QtQuick.Controls
import Halvo

// The dashboard header's expanding background: the avatar with the name's letter, the greeting
// and the provider's name, larger above 900.
Row {
    id: greeting

    required property ProviderDashboardScreenState dashboard

    spacing: 14

    DiagonalGradient {
        width: greeting.dashboard.avatarSize
        height: width
        radius: width * 0.28
        begin: greeting.dashboard.tokens.colors.primaryGradient.begin
        end: greeting.dashboard.tokens.colors.primaryGradient.end

        Label {
            objectName: "avatarLetter"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: greeting.dashboard.headerLetter
            color: "white"
            font.pixelSize: greeting.dashboard.avatarSize * 0.42
            font.bold: true
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: greeting.width - greeting.dashboard.avatarSize - greeting.spacing
        spacing: 2

        Label {
            objectName: "greeting"
            width: parent.width
            textFormat: Text.PlainText
            text: greeting.dashboard.greeting + ","
            color: Theme.text.textSecondary
            font.pixelSize: greeting.dashboard.greetingSize
            elide: Text.ElideRight
        }
        Label {
            objectName: "providerName"
            width: parent.width
            textFormat: Text.PlainText
            text: greeting.dashboard.headerName
            color: greeting.dashboard.tokens.colors.textPrimary
            font.pixelSize: greeting.dashboard.nameSize
            font.bold: true
            elide: Text.ElideRight
        }
    }
}
