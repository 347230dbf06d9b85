import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The frame of an order's read-only sheet: the title with a close button, then the scrolling
// content. At most `heightRatio` of the window high.
Item {
    id: frame

    property string title
    property string subtitle
    property real heightRatio: 0.85
    default property alias content: body.data

    signal closeClicked()

    implicitWidth: 520
    implicitHeight: Math.min(header.implicitHeight + body.implicitHeight + 60,
                             (Window.height > 0 ? Window.height : 800) * frame.heightRatio)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14

        RowLayout {
            id: header

            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "sheetTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: frame.title
                    font: Theme.current.font("titleLarge")
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "sheetSubtitle"
                    Layout.fillWidth: true
                    visible: frame.subtitle.length > 0
                    textFormat: Text.PlainText
                    text: frame.subtitle
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
            AppIconButton {
                objectName: "sheetClose"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Close")
                onClicked: frame.closeClicked()

                AppIcon {
                    anchors.centerIn: parent
                    iconData: Icons.lucide("x")
                    size: 20
                    color: Theme.text.textSecondary
                }
            }
        }

        LanedScrollView {
            id: scroll

            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                id: body

                width: scroll.availableWidth
                spacing: 12
            }
        }
    }
}
