import QtQuick
import QtQuick.Controls
import Halvo

// A trend badge of the report screens (figures::_trendBadge): the arrow and the percentage in
// the badge's colour on a faint pill of it, on one line.
//
//   ReportTrendBadge { badge: modelData.trend }
Rectangle {
    id: pill

    property trendBadge badge

    implicitWidth: row.implicitWidth + 12
    implicitHeight: row.implicitHeight + 4
    radius: height / 2
    color: Qt.rgba(badge.color.r, badge.color.g, badge.color.b, 0.12)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 2

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconData: pill.badge.icon
            color: pill.badge.color
            size: 11
        }
        Label {
            objectName: "trendText"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: pill.badge.text
            color: Theme.current.textShade(pill.badge.color)
            font.pixelSize: 11
            font.weight: Font.DemiBold
            maximumLineCount: 1
        }
    }
}
