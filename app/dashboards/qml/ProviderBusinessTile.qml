import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One business: the kind's icon, the name over its orders and kind, a chevron; below, indented
// to the text, the revenue, the trend badge and the status chip. A tap asks to open its route.
AppItemDelegate {
    id: tile

    property businessTileRow business
    property reportTokens tokens
    readonly property int chipSize: 40
    readonly property int textIndent: chipSize + 12

    signal tapped(string route)

    objectName: "businessTile:" + business.id
    text: business.name
    leftPadding: 6
    rightPadding: 6
    topPadding: 10
    bottomPadding: 10
    onClicked: tile.tapped(tile.business.route)

    background: Rectangle {
        radius: 10
        color: tile.hovered ? Qt.rgba(tile.tokens.colors.primary.r, tile.tokens.colors.primary.g,
            tile.tokens.colors.primary.b, 0.06) : "transparent"
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                implicitWidth: tile.chipSize
                implicitHeight: tile.chipSize
                radius: 10
                color: Qt.rgba(tile.tokens.colors.primary.r, tile.tokens.colors.primary.g,
                    tile.tokens.colors.primary.b, tile.tokens.light ? 0.10 : 0.18)

                AppIcon {
                    anchors.centerIn: parent
                    iconData: tile.business.icon
                    color: tile.tokens.colors.primary
                    size: 20
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                ElidedText {
                    objectName: "businessName"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    text: tile.business.name
                    color: tile.tokens.colors.textPrimary
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: tile.business.subtitle
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            AppIcon {
                iconData: Icons.lucide("chevron-right")
                color: Theme.text.textSecondary
                size: 18
            }
        }

        RowLayout {
            Layout.leftMargin: tile.textIndent
            Layout.fillWidth: true
            spacing: 8

            Label {
                textFormat: Text.PlainText
                text: tile.business.revenue
                color: tile.tokens.colors.textPrimary
                font.pixelSize: 13
                font.bold: true
            }
            ReportTrendBadge {
                badge: tile.business.trend
            }
            // The status chip: at most 90 wide, one line.
            Rectangle {
                implicitWidth: children[0].width + 12
                implicitHeight: children[0].implicitHeight + 4
                radius: height / 2
                color: tile.business.statusFill

                ElidedText {
                    anchors.centerIn: parent
                    widthLimit: 90 - 12
                    width: Math.min(implicitWidth, widthLimit)
                    text: tile.business.status
                    color: Theme.current.textShade(tile.business.statusColor)
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
