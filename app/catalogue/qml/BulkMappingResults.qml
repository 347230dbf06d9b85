pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The last answer: the summary box with its badge, the three tiles, the success rate, then one
// card per sheet.
ColumnLayout {
    id: results

    required property BulkMappingScreenState screen
    readonly property bulkMappingSummary summary: results.screen.results

    spacing: 12

    Rectangle {
        id: summaryBox

        objectName: "bulkMappingSummary"
        Layout.fillWidth: true
        implicitHeight: box.implicitHeight + 32
        radius: 12
        color: Qt.alpha(results.summary.tint, 0.08)
        border.color: Qt.alpha(results.summary.tint, 0.35)

        ColumnLayout {
            id: box

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14

            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(summaryIcon.height, summaryBadge.height, summaryTitle.implicitHeight)

                AppIcon {
                    id: summaryIcon

                    anchors.verticalCenter: parent.verticalCenter
                    iconData: Icons.lucide(results.summary.hasErrors ? "alert-circle" : "circle-check-big")
                    color: results.summary.tint
                    size: 22
                }
                Label {
                    id: summaryTitle

                    objectName: "summaryTitle"
                    anchors.left: summaryIcon.right
                    anchors.leftMargin: 10
                    anchors.right: summaryBadge.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: results.summary.title
                    font.bold: true
                    font.pixelSize: 16
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
                BulkMappingBadge {
                    id: summaryBadge

                    objectName: "summaryBadge"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    badge: results.summary.badge
                    ground: Qt.tint(Theme.colors.card, summaryBox.color)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                Repeater {
                    model: results.summary.stats

                    delegate: BulkMappingStatChip {
                        required property bulkMappingStat modelData

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        stat: modelData
                    }
                }
            }

            BulkMappingRate {
                Layout.fillWidth: true
                rateText: results.summary.rateText
                fraction: results.summary.fraction
                color: results.summary.tint
            }
        }
    }

    Label {
        visible: results.summary.sheets.length > 0
        text: qsTr("Sheet Details")
        font.bold: true
        font.pixelSize: 15
        color: Theme.colors.textPrimary
    }

    Repeater {
        model: results.summary.sheets

        delegate: SheetResultCard {
            required property bulkMappingSheet modelData
            required property int index

            objectName: "sheetCard" + index
            Layout.fillWidth: true
            sheet: modelData
            onToggled: results.screen.toggleSheetErrors(index)
        }
    }
}
