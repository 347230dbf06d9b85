import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The service-level badge: "SLA Breached" in the danger colour or "SLA Met" in the success
// colour, as a pill; a tap emits `tapped`.
AbstractButton {
    id: badge

    property bool breached: false

    signal tapped

    objectName: "slaBadge"
    text: look.text
    leftPadding: 8
    rightPadding: 8
    topPadding: 3
    bottomPadding: 3
    onClicked: badge.tapped()

    SLABadgeState {
        id: look

        breached: badge.breached
    }

    background: Rectangle {
        radius: height / 2
        color: Qt.alpha(look.color, 0.12)
        border.width: 1
        border.color: Qt.alpha(look.color, 0.35)
    }
    contentItem: RowLayout {
        spacing: 4

        AppIcon {
            iconData: look.icon
            color: look.color
            size: 12
        }
        AppText {
            textFormat: Text.PlainText
            text: look.text
            color: Theme.current.textShade(look.color)
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }
}
