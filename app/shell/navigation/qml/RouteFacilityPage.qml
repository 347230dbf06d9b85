import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The pharmacies and clinics pages: a notice, the drawer on pages 600 wide or narrower.
ShellPage {
    id: page

    property alias kind: facility.kind

    title: facility.title
    header: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        drawer: facility.showsDrawer ? drawer : null
        title: page.title
    }

    FacilityScreenState {
        id: facility

        availableWidth: page.media.screenWidth
    }

    CustomDrawer {
        id: drawer

        available: facility.showsDrawer
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 0

        RouteGlyph {
            Layout.alignment: Qt.AlignHCenter
            kind: facility.icon
            size: 64
            color: "#9E9E9E"
        }
        Item {
            implicitHeight: 16
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: facility.message
            color: Theme.current.textShade("#9E9E9E")
            font.pixelSize: 16
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
