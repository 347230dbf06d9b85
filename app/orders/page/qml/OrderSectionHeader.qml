import QtQuick
import Halvo
import QtQuick.Layouts

// A card's header: the icon in a small tinted box, the title taking the width, then the trailing
// view when one is given. When the title and the trailing view do not both fit on one line, the
// trailing view goes under the title and wraps; a title too long alone takes two lines.
GridLayout {
    id: header

    property appIconData icon
    property string title
    property color color: Theme.colors.primary
    property bool isLight: true
    default property alias trailing: trailingHolder.data

    // The trailing views' width on one line (the flow's own width follows its layout).
    readonly property real trailingWidth: {
        let total = 0;
        for (let i = 0; i < trailingHolder.children.length; ++i) {
            const child = trailingHolder.children[i];
            if (child.visible && child.implicitWidth > 0)
                total += (total > 0 ? trailingHolder.spacing : 0) + child.implicitWidth;
        }
        return total;
    }
    readonly property bool stacked: trailingWidth > 0 && 32 + 10 + titleText.implicitWidth + 10 + trailingWidth > width

    columns: 3
    // The gaps are margins, so that an empty trailing view takes no room.
    columnSpacing: 0
    rowSpacing: 8

    Rectangle {
        Layout.row: 0
        Layout.column: 0
        Layout.preferredWidth: 32
        Layout.preferredHeight: 32
        radius: 8
        color: Qt.alpha(header.color, header.isLight ? 0.1 : 0.18)

        AppIcon {
            anchors.centerIn: parent
            iconData: header.icon
            color: header.color
            size: 16
        }
    }
    AppText {
        id: titleText

        objectName: "sectionTitle"
        Layout.row: 0
        Layout.column: 1
        Layout.columnSpan: header.stacked ? 2 : 1
        Layout.fillWidth: true
        Layout.leftMargin: 10
        textFormat: Text.PlainText
        text: header.title
        color: Theme.colors.textPrimary
        font.pixelSize: 16
        font.weight: Font.DemiBold
        // A title too long for a narrow card takes a second line before it is cut.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Flow {
        id: trailingHolder

        Layout.row: header.stacked ? 1 : 0
        Layout.column: header.stacked ? 0 : 2
        Layout.columnSpan: header.stacked ? 3 : 1
        Layout.fillWidth: header.stacked
        Layout.leftMargin: !header.stacked && header.trailingWidth > 0 ? 10 : 0
        Layout.preferredWidth: header.stacked ? -1 : header.trailingWidth
        spacing: 6
    }
}
