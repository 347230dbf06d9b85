import QtQuick
import QtQuick.Layouts
import Halvo

// The order's special instructions, or "No instructions available".
OrderInfoSheetFrame {
    id: sheet

    property var instructions
    readonly property string shown: OrderInfoSheets.instructionsText(instructions)

    objectName: "InstructionsBottomSheet"
    title: qsTr("Instructions")
    heightRatio: 0.75
    onCloseClicked: sheet.Navigator.pop()

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: Math.max(text.implicitHeight + 32, 120)
        radius: Theme.components.cardRadius
        color: Theme.colors.card
        border.width: 1
        border.color: Qt.alpha(Theme.colors.border, 0.7)

        AppText {
            id: text

            objectName: "instructionsText"
            anchors.fill: parent
            anchors.margins: 16
            textFormat: Text.PlainText
            text: sheet.shown.length > 0 ? sheet.shown : qsTr("No instructions available")
            color: sheet.shown.length > 0 ? Theme.colors.textPrimary : Theme.text.textSecondary
            horizontalAlignment: sheet.shown.length > 0 ? Text.AlignLeft : Text.AlignHCenter
            verticalAlignment: sheet.shown.length > 0 ? Text.AlignTop : Text.AlignVCenter
            lineHeight: 1.5
            wrapMode: Text.Wrap
            font.pixelSize: 14
        }
    }
}
