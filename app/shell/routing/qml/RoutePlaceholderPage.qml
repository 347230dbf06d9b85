import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Stands for a page whose own view is not part of this build yet: its title and its parameters.
ShellPage {
    id: page

    required property string pageName
    required property var parameters
    required property string details

    objectName: pageName
    header: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        title: page.title
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 12

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: page.title
            font.pixelSize: 28
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            visible: page.details.length > 0
            textFormat: Text.PlainText
            text: page.details
            opacity: 0.7
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
