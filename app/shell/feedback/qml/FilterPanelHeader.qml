import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The first row of every filter panel: `icon` on a tinted tile, `title` cut with an ellipsis,
// and a close button ("x", tooltip "Close") that closes the panel with no answer. It lies on the
// panel's surface colour and leaves its fill to the panel (transparent), so that the panel's
// rounded corners show.
//
//     FilterPanelHeader { width: parent.width; title: qsTr("Filter & Sort Orders"); icon: Icons.lucide("filter") }
Rectangle {
    id: root

    property string title
    property appIconData icon

    objectName: "FilterPanelHeader"
    implicitHeight: row.implicitHeight + 28
    color: "transparent"

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: FilterAdaptive.headerBorder
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 12
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        spacing: 12

        Rectangle {
            objectName: "headerIconTile"
            Layout.preferredWidth: 34
            Layout.preferredHeight: 34
            radius: 10
            color: FilterAdaptive.iconTile
            border.width: 1
            border.color: Qt.alpha(Theme.colors.primary, 0.2)

            AppIcon {
                anchors.centerIn: parent
                iconData: root.icon
                size: 18
                color: Theme.colors.primary
            }
        }

        Label {
            objectName: "headerTitle"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.current.font("titleMedium")
            color: Theme.colors.textPrimary
        }

        AppIconButton {
            objectName: "headerClose"
            implicitWidth: 40
            implicitHeight: 40
            ToolTip.visible: hovered
            ToolTip.delay: 350
            ToolTip.text: qsTr("Close")
            onClicked: Navigator.maybePop()

            contentItem: AppIcon {
                iconData: Icons.lucide("x")
                size: 20
                color: Theme.text.textSecondary
            }
        }
    }
}
