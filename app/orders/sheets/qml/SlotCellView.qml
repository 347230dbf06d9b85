import QtQuick
import Halvo

// One slot of the picker: its times centred with the fee badge below; picked: a gradient fill
// with white bold text; unavailable: dimmed and disabled; else an accent outline.
Item {
    id: cell

    required property slotCell modelData
    // The slot shown as picked on the selected date.
    property string pickedId
    readonly property bool picked: pickedId.length > 0 && pickedId === modelData.id

    signal tapped(int shiftIndex, int slotIndex)

    objectName: "slotCell:" + modelData.id
    enabled: modelData.available
    opacity: modelData.available ? 1 : 0.55
    activeFocusOnTab: modelData.available

    Accessible.role: Accessible.RadioButton
    Accessible.name: modelData.text
    Accessible.description: modelData.feeText
    Accessible.checkable: true
    Accessible.checked: cell.picked
    Accessible.onPressAction: if (cell.modelData.available) cell.tapped(cell.modelData.shiftIndex, cell.modelData.slotIndex)
    Accessible.onToggleAction: if (cell.modelData.available) cell.tapped(cell.modelData.shiftIndex, cell.modelData.slotIndex)
    Keys.onReturnPressed: if (cell.modelData.available) cell.tapped(cell.modelData.shiftIndex, cell.modelData.slotIndex)
    Keys.onSpacePressed: if (cell.modelData.available) cell.tapped(cell.modelData.shiftIndex, cell.modelData.slotIndex)

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: 10
        color: Theme.colors.shadow
        opacity: 0.2
        visible: cell.picked
    }
    DiagonalGradient {
        anchors.fill: parent
        radius: 10
        begin: Theme.colors.primary
        end: Theme.colors.accent
        visible: cell.picked
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        visible: !cell.picked
        color: cell.modelData.available ? Qt.alpha(Theme.colors.accent, tap.containsMouse ? 0.12 : 0.04)
                                        : Theme.colors.backgroundSoft
        border.width: 1
        border.color: cell.modelData.available ? Theme.colors.accent : Qt.alpha(Theme.colors.border, 0.5)
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 8
        spacing: 3

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: cell.modelData.text
            color: cell.picked ? "white"
                                         : (cell.modelData.available ? Theme.text.accent : Theme.colors.textMuted)
            font.pixelSize: 13
            font.weight: cell.picked ? Font.Bold : Font.DemiBold
            elide: Text.ElideRight
        }
        Rectangle {
            objectName: "slotFee"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: cell.modelData.feeText.length > 0
            width: fee.implicitWidth + 12
            height: fee.implicitHeight + 4
            radius: height / 2
            color: cell.picked ? Qt.alpha("white", 0.25) : Qt.alpha(Theme.colors.warning, 0.15)

            AppText {
                id: fee

                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: cell.modelData.feeText
                color: cell.picked ? "white" : Theme.text.warning
                font.pixelSize: 10
                font.weight: Font.Bold
            }
        }
    }

    MouseArea {
        id: tap

        anchors.fill: parent
        enabled: cell.modelData.available
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: cell.tapped(cell.modelData.shiftIndex, cell.modelData.slotIndex)
    }
}
