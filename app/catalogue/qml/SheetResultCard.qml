pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One sheet of the answer: its name and badge, the rate, the small tiles and, with row errors,
// the line that opens or closes their list (at most 150 high, scrolling).
Rectangle {
    id: card

    required property bulkMappingSheet sheet

    signal toggled

    implicitHeight: column.implicitHeight
    radius: 12
    color: Theme.colors.card
    border.color: Qt.alpha(card.sheet.tint, 0.5)
    clip: true

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0

        Rectangle {
            id: headBox

            Layout.fillWidth: true
            implicitHeight: head.implicitHeight + 20
            color: Qt.alpha(card.sheet.tint, 0.1)
            radius: 12

            RowLayout {
                id: head

                anchors.fill: parent
                anchors.margins: 10
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 10

                AppIcon {
                    iconData: Icons.lucide("file-text")
                    color: card.sheet.tint
                    size: 18
                }
                Label {
                    objectName: "sheetName"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.sheet.name
                    font.weight: Font.DemiBold
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
                BulkMappingBadge {
                    objectName: "sheetBadge"
                    badge: card.sheet.badge
                    ground: Qt.tint(card.color, headBox.color)
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 14
            spacing: 12

            BulkMappingRate {
                Layout.fillWidth: true
                rateText: card.sheet.rateText
                fraction: card.sheet.fraction
                color: card.sheet.tint
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: card.sheet.stats

                    delegate: BulkMappingStatChip {
                        required property bulkMappingStat modelData

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        compact: true
                        stat: modelData
                    }
                }
            }

            AppItemDelegate {
                id: toggle

                objectName: "sheetErrorsToggle"
                text: card.sheet.errorCountText
                Layout.fillWidth: true
                visible: card.sheet.hasErrors
                padding: 6
                onClicked: card.toggled()

                background: Rectangle {
                    radius: 8
                    color: toggle.hovered ? Qt.alpha(Theme.colors.error, 0.08) : "transparent"
                }
                contentItem: RowLayout {
                    spacing: 8

                    AppIcon {
                        iconData: Icons.lucide("alert-triangle")
                        color: Theme.colors.error
                        size: 16
                    }
                    Label {
                        objectName: "sheetErrorCount"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: card.sheet.errorCountText
                        color: Theme.text.error
                        font.weight: Font.DemiBold
                    }
                    AppIcon {
                        iconData: Icons.lucide(card.sheet.open ? "chevron-up" : "chevron-down")
                        color: Theme.colors.error
                        size: 18
                    }
                }
            }

            Rectangle {
                objectName: "sheetErrors"
                Layout.fillWidth: true
                visible: card.sheet.open
                implicitHeight: Math.min(150, errors.contentHeight + 16)
                radius: 8
                color: Qt.alpha(Theme.colors.error, 0.06)
                border.color: Qt.alpha(Theme.colors.error, 0.2)

                ListView {
                    id: errors

                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    spacing: 4
                    boundsBehavior: Flickable.StopAtBounds
                    model: card.sheet.errorLines
                    ScrollBar.vertical: ScrollBar {
                    }

                    delegate: Label {
                        required property string modelData

                        objectName: "sheetErrorLine"
                        width: errors.width - 8
                        textFormat: Text.PlainText
                        text: modelData
                        color: Theme.colors.textPrimary
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
