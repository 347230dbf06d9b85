pragma ComponentBehavior: Bound
import QtQuick
import Halvo

// The order's reports: "Generate Report" / "Partial Report" when the server allows them, one row
// per report (its tests, date and "PARTIAL" badge) with the view and delete buttons the server
// allows, each a spinner while its report is open or being deleted; "No reports yet" otherwise.
OrderCardFrame {
    id: card

    property orderRecord order
    readonly property alias cardState: reports

    // The page's state, which takes the order the card changed.
    property SingleOrderScreenState page

    objectName: "LabOrderReportsCard"

    LabOrderReportsCardState {
        id: reports

        order: card.order
        view: card
        page: card.page
    }

    Column {
        width: parent.width
        spacing: 12

        OrderSectionHeader {
            width: parent.width
            icon: Icons.lucide("file-text")
            title: reports.title
            color: Theme.colors.primary
            isLight: card.isLight

            OrderActionChip {
                objectName: "reportsGenerate"
                fillAlpha: card.isLight ? 0.1 : 0.15
                borderAlpha: card.isLight ? 0.3 : 0.4
                visible: reports.canGenerateReport
                icon: Icons.lucide("file-plus")
                label: reports.generateLabel
                tint: Theme.colors.primary
                isLight: card.isLight
                onTapped: reports.openSheet()
            }
            OrderActionChip {
                objectName: "reportsPartial"
                fillAlpha: card.isLight ? 0.1 : 0.15
                borderAlpha: card.isLight ? 0.3 : 0.4
                visible: reports.canGeneratePartialReport
                icon: Icons.lucide("file-text")
                label: reports.partialLabel
                tint: Theme.colors.info
                isLight: card.isLight
                onTapped: reports.openSheet()
            }
        }

        Column {
            objectName: "reportsEmpty"
            width: parent.width
            visible: reports.rows.length === 0
            topPadding: 8
            bottomPadding: 8
            spacing: 6

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                iconData: Icons.lucideGlyph(0xE0CD)
                color: Qt.alpha(Theme.colors.textSecondary, 0.6)
                size: 32
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: reports.emptyText
                color: Theme.text.textSecondary
                font.pixelSize: 14
            }
            AppText {
                width: parent.width
                visible: reports.emptyHint.length > 0
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: reports.emptyHint
                color: Theme.text.textSecondary
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }

        Repeater {
            model: reports.rows

            delegate: Item {
                id: row

                required property orderReportRow modelData
                required property int index

                objectName: "reportRow:" + modelData.id
                width: card.width - 32
                height: 60

                Rectangle {
                    objectName: "reportDivider"
                    visible: row.index > 0
                    y: -6
                    width: parent.width
                    height: 1
                    color: Qt.alpha(Theme.colors.border, 0.2)
                }

                Rectangle {
                    id: tile

                    x: 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    radius: 8
                    color: Qt.alpha(Theme.colors.primary, card.isLight ? 0.1 : 0.18)

                    AppIcon {
                        anchors.centerIn: parent
                        // Lucide "image" for pictures.
                        iconData: row.modelData.isPdf ? Icons.lucide("file-text") : Icons.lucideGlyph(0xE0F6)
                        color: Theme.colors.primary
                        size: 18
                    }
                }

                Column {
                    anchors.left: tile.right
                    anchors.leftMargin: 10
                    anchors.right: buttons.left
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    AppText {
                        objectName: "reportTitle"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: row.modelData.title
                        color: Theme.colors.textPrimary
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                    Row {
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.dateText.length > 0
                            iconData: Icons.lucide("calendar")
                            color: Theme.text.textSecondary
                            size: 11
                        }
                        AppText {
                            objectName: "reportDate"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.dateText.length > 0
                            textFormat: Text.PlainText
                            text: row.modelData.dateText
                            color: Theme.text.textSecondary
                            font.pixelSize: 11
                        }
                        Rectangle {
                            objectName: "reportPartial"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.partial
                            width: partialText.implicitWidth + 10
                            height: partialText.implicitHeight + 4
                            radius: 4
                            color: Qt.alpha(Theme.colors.info, 0.12)

                            AppText {
                                id: partialText

                                anchors.centerIn: parent
                                text: qsTr("PARTIAL")
                                color: Theme.text.info
                                font.pixelSize: 9
                                font.weight: Font.ExtraBold
                            }
                        }
                    }
                }

                Row {
                    id: buttons

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    ReportRowButton {
                        objectName: "reportView"
                        visible: reports.canView
                        glyph: Icons.lucide("eye")
                        tint: Theme.colors.primary
                        tooltip: qsTr("View report")
                        busy: reports.viewingId === row.modelData.id
                        onTapped: reports.viewReport(row.modelData.id)
                    }
                    ReportRowButton {
                        objectName: "reportDelete"
                        visible: reports.canDelete
                        glyph: Icons.lucideGlyph(0xE18E)
                        tint: Theme.colors.error
                        tooltip: qsTr("Delete report")
                        busy: reports.deletingId === row.modelData.id
                        onTapped: reports.deleteReport(row.modelData.id)
                    }
                }
            }
        }
    }
}
