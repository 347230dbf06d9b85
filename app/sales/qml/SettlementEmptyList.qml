import QtQuick
import QtQuick.Controls
import Halvo

// What the settlement list shows without settlements.
Column {
    id: root

    property reportTokens tokens

    objectName: "settlementEmpty"
    spacing: 8

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        iconData: Icons.lucide("receipt")
        color: root.tokens.colors.textMuted
        size: 48
    }
    Label {
        objectName: "emptyTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("No settlements found")
        color: root.tokens.colors.textPrimary
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
    Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("Settlements are generated automatically based on completed orders")
        color: root.tokens.text.textMuted
        font.pixelSize: 13
    }
}
