pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One run: the type chip, the date, the three counts and the applied-discount chips. The logs
// tab's cards open the run; the detail page's header is the same card, not tappable.
Rectangle {
    id: card

    required property discountLogCard run
    property bool tappable: true

    signal tapped

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: area.containsMouse && card.tappable ? Theme.colors.hover : Theme.colors.card
    border.color: Theme.colors.border

    TapArea {
        id: area

        anchors.fill: parent
        radius: card.radius
        enabled: card.tappable
        name: card.run.typeLabel
        description: card.run.dateText
        hoverEnabled: true
        onActivated: card.tapped()
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                implicitWidth: typeLabel.implicitWidth + 16
                implicitHeight: 24
                radius: 12
                color: Qt.alpha(Theme.colors.primary, 0.15)

                Label {
                    id: typeLabel

                    objectName: "logTypeChip"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: card.run.typeLabel
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.text.primary
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                objectName: "logDate"
                visible: card.run.dateText.length > 0
                textFormat: Text.PlainText
                text: card.run.dateText
                font.pixelSize: 12
                color: Theme.text.textSecondary
            }
            AppIcon {
                visible: card.tappable
                iconData: Icons.lucide("chevron-right")
                color: Theme.text.textSecondary
                size: 16
            }
        }

        RowLayout {
            Layout.fillWidth: true

            DiscountStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Total")
                value: card.run.total
            }
            DiscountStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Updated")
                value: card.run.updated
            }
            DiscountStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Skipped")
                value: card.run.skipped
            }
        }

        Flow {
            Layout.fillWidth: true
            visible: card.run.chips.length > 0
            spacing: 6

            Repeater {
                model: card.run.chips

                delegate: Rectangle {
                    id: chip

                    required property string modelData

                    implicitWidth: chipText.implicitWidth + 14
                    implicitHeight: 24
                    radius: 12
                    color: Qt.alpha(Theme.colors.secondary, 0.12)

                    Label {
                        id: chipText

                        objectName: "appliedDiscountChip"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: chip.modelData
                        font.pixelSize: 12
                        color: Theme.text.secondary
                    }
                }
            }
        }
    }
}
