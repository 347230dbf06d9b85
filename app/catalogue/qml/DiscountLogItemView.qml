pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One mapping's price change: the test with its pills on the left, the new prices (and the old
// ones, struck through, where they changed) on the right.
Item {
    id: view

    required property discountLogItemRow item

    implicitHeight: row.implicitHeight + 20

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.alpha(Theme.colors.border, 0.5)
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                objectName: "logItemName"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: view.item.name
                font.bold: true
                elide: Text.ElideRight
                color: Theme.colors.textPrimary
            }
            Flow {
                Layout.fillWidth: true
                spacing: 4

                Repeater {
                    model: view.item.pills

                    delegate: Rectangle {
                        id: pill

                        required property string modelData

                        implicitWidth: pillText.implicitWidth + 12
                        implicitHeight: 20
                        radius: 10
                        color: Qt.alpha(Theme.colors.primary, 0.12)

                        Label {
                            id: pillText

                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: pill.modelData
                            font.pixelSize: 11
                            color: Theme.colors.textPrimary
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            spacing: 2

            Label {
                Layout.alignment: Qt.AlignRight
                visible: view.item.percentOff.length > 0
                textFormat: Text.PlainText
                text: view.item.percentOff
                font.pixelSize: 12
                font.bold: true
                color: Theme.text.primary
            }
            Label {
                objectName: "logItemOffer"
                Layout.alignment: Qt.AlignRight
                textFormat: Text.PlainText
                text: view.item.offer
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.colors.textPrimary
            }
            Label {
                Layout.alignment: Qt.AlignRight
                visible: view.item.offerWas.length > 0
                textFormat: Text.PlainText
                text: view.item.offerWas
                font.pixelSize: 11
                font.strikeout: true
                color: Theme.text.textSecondary
            }
            Label {
                Layout.alignment: Qt.AlignRight
                textFormat: Text.PlainText
                text: view.item.effective
                font.pixelSize: 12
                color: Theme.text.textSecondary
            }
            Label {
                Layout.alignment: Qt.AlignRight
                visible: view.item.effectiveWas.length > 0
                textFormat: Text.PlainText
                text: view.item.effectiveWas
                font.pixelSize: 11
                font.strikeout: true
                color: Theme.text.textSecondary
            }
        }
    }
}
