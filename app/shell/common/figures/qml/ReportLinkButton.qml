import QtQuick
import QtQuick.Controls

// The text button at the right of a report card's header ("View All →", "Manage →"): flat, in
// the given colour, the text as written.
//
//   ReportLinkButton { text: qsTr("Manage \u2192"); color: state.tokens.colors.primary; onClicked: ... }
Button {
    id: link

    property color color

    flat: true

    contentItem: Label {
        text: link.text
        color: link.color
        font.pixelSize: 12
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
