import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The full "Access Denied" page: the application bar with its title, an optional drawer, and a
// centred notice with an icon, a title and the message. The page's media and scope go to the bar.
Page {
    id: page

    required property ResponsiveContext media
    required property ShellNavigationScope shellScope
    property string appBarTitle
    property string message
    property CustomDrawer drawer: null

    objectName: "AccessDeniedScaffold"
    header: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        drawer: page.drawer
        title: page.appBarTitle
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        spacing: 0

        AppIcon {
            objectName: "accessDeniedIcon"
            Layout.alignment: Qt.AlignHCenter
            iconData: Icons.lucide("lock")
            size: 48
            color: Theme.text.textSecondary
        }
        Item {
            implicitHeight: 16
        }
        Label {
            objectName: "accessDeniedTitle"
            Layout.alignment: Qt.AlignHCenter
            textFormat: Text.PlainText
            text: page.title
            font: Theme.current.font("titleLarge")
            color: Theme.current.textColor("titleLarge")
        }
        Item {
            implicitHeight: 8
        }
        Label {
            objectName: "accessDeniedMessage"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: page.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
