import QtQuick
import Halvo

// A line of the file viewer's card in place of the file: a spinner or a tinted icon, the text and
// a quieter line below.
Column {
    id: holder

    property bool busy: false
    property appIconData iconData
    property color tint: Theme.colors.textSecondary
    property string text
    property string detail

    spacing: 12

    ProgressSpinner {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: holder.busy
        size: 36
    }
    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !holder.busy
        iconData: holder.iconData
        color: holder.tint
        size: 48
    }
    AppText {
        objectName: "placeholderText"
        width: holder.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: holder.text
        color: holder.busy ? Theme.text.textSecondary : Theme.colors.textPrimary
        font.pixelSize: holder.busy ? 15 : 17
        font.weight: holder.busy ? Font.Normal : Font.DemiBold
        wrapMode: Text.Wrap
    }
    AppText {
        objectName: "placeholderDetail"
        width: holder.width
        visible: holder.detail.length > 0
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: holder.detail
        color: Theme.text.textSecondary
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
}
