import QtQuick
import QtQuick.Controls
import Halvo

// The settlement screens' error view: a large icon in the error colour, the message and "Retry",
// which emits `retry`.
Item {
    id: root

    property reportTokens tokens
    property string message

    signal retry

    objectName: "settlementError"
    implicitHeight: column.implicitHeight + 48

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.min(root.width - 32, 420)
        spacing: 14

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            iconData: Icons.lucide("alert-circle")
            color: root.tokens.colors.error
            size: 56
        }
        Label {
            objectName: "errorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.message
            color: root.tokens.colors.textPrimary
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        AppIconTextButton {
            objectName: "retry"
            anchors.horizontalCenter: parent.horizontalCenter
            iconData: Icons.lucide("refresh-cw")
            text: qsTr("Retry")
            textColor: "white"
            fillColor: root.tokens.colors.primary
            onClicked: root.retry()
        }
    }
}
