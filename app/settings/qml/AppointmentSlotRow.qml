import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One slot: its status glyph, the times and the pill, then the "Order Threshold" field, the
// "Collection Fee" field where the lab allows fees, and the availability switch.
Rectangle {
    id: root

    property appointmentSlotCard card
    property appointmentSlotStatus status
    property bool showsFee: false

    signal availabilitySwitched(bool on)
    signal thresholdEdited(string text)
    signal feeEdited(string text)

    objectName: "appointmentSlot:" + card.id
    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: Theme.components.dialogBackground
    border.width: 1
    border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.25)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: 8
                color: root.status.tint

                AppIcon {
                    anchors.centerIn: parent
                    iconData: root.status.icon
                    color: root.status.color
                    size: 18
                }
            }
            Label {
                objectName: "appointmentSlotTimes"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.card.times
                font: Theme.current.font("titleSmall")
                color: Theme.colors.textPrimary
                elide: Text.ElideRight
            }
            Rectangle {
                implicitWidth: pill.implicitWidth + 20
                implicitHeight: pill.implicitHeight + 8
                radius: height / 2
                color: root.status.tint

                Label {
                    id: pill

                    objectName: "appointmentSlotPill"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: root.status.pillText
                    font: Theme.current.font("labelMedium")
                    color: Theme.current.textShade(root.status.color)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                Layout.maximumWidth: 200
                spacing: 2

                Label {
                    text: qsTr("Order Threshold")
                    font: Theme.current.font("bodySmall")
                    color: Theme.text.textSecondary
                }
                FilteredTextField {
                    objectName: "appointmentSlotThreshold"
                    Accessible.name: qsTr("Order Threshold")
                    Layout.fillWidth: true
                    inputFilter: InputFilter.Digits
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: root.card.thresholdText
                    font: Theme.current.font("bodyLarge")
                    topPadding: 6
                    bottomPadding: 6
                    onEdited: value => root.thresholdEdited(value)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.maximumWidth: 200
                visible: root.showsFee
                spacing: 2

                Label {
                    text: qsTr("Collection Fee")
                    font: Theme.current.font("bodySmall")
                    color: Theme.text.textSecondary
                }
                FilteredTextField {
                    objectName: "appointmentSlotFee"
                    Accessible.name: qsTr("Collection Fee")
                    Layout.fillWidth: true
                    inputFilter: InputFilter.Decimal
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: root.card.feeText
                    font: Theme.current.font("bodyLarge")
                    topPadding: 6
                    bottomPadding: 6
                    onEdited: value => root.feeEdited(value)
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Switch {
                objectName: "appointmentSlotSwitch"
                Accessible.name: root.card.times
                checked: root.status.available
                onToggled: root.availabilitySwitched(checked)
            }
        }
    }
}
