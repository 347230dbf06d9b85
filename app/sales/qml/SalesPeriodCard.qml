pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The report period card: "Report Period" with the date range and the download button, over
// the period selector: a drop-down at 600 wide and below, a row of pills above.
ReportCard {
    id: card

    required property LabSalesReportScreenState report

    objectName: "salesPeriodCard"
    tokens: report.tokens

    Column {
        width: parent.width
        spacing: 14

        SalesSectionHeader {
            width: parent.width
            tokens: card.tokens
            icon: Icons.lucide("calendar")
            color: card.tokens.colors.primary
            title: qsTr("Report Period")
            subtitle: card.report.dateRange

            SalesDownloadButton {
                report: card.report
            }
        }

        AppComboBox {
            id: dropDown

            objectName: "periodDropDown"
            Accessible.name: qsTr("Period")
            visible: card.report.compact
            width: parent.width
            height: 40
            topInset: 0
            bottomInset: 0
            model: card.report.periods
            displayText: card.report.selectedLabel
            onActivated: index => card.report.choosePeriodAt(index)

            delegate: AppItemDelegate {
                id: option

                required property periodOptionRow modelData

                objectName: "periodOption:" + modelData.label
                text: modelData.label
                Accessible.selectable: true
                Accessible.selected: modelData.selected
                width: dropDown.width
                height: 40
                highlighted: modelData.selected

                contentItem: Item {
                    Label {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.rightMargin: option.modelData.selected ? 24 : 0
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: option.modelData.label
                        color: card.tokens.colors.textPrimary
                        font.pixelSize: 14
                        font.bold: option.modelData.selected
                        elide: Text.ElideRight
                    }
                    AppIcon {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: option.modelData.selected
                        iconData: Icons.lucide("check")
                        color: card.tokens.colors.primary
                        size: 16
                    }
                }
            }
        }

        ChipRow {
            objectName: "periodPills"
            visible: !card.report.compact
            width: parent.width
            height: 36
            contentWidth: pills.width
            ground: card.tokens.cardFill

            Row {
                id: pills

                spacing: 8

                Repeater {
                    model: card.report.periods

                    ChoiceButton {
                        id: pill

                        required property periodOptionRow modelData

                        objectName: "periodPill:" + modelData.label
                        text: modelData.label
                        chosen: modelData.selected
                        height: 36
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        leftPadding: 16
                        rightPadding: 16
                        hoverEnabled: true
                        onClicked: card.report.changePeriod(modelData.value)

                        background: Rectangle {
                            radius: height / 2
                            border.width: pill.checked ? 0 : 1
                            border.color: card.tokens.cardBorder
                            color: pill.hovered && !pill.checked ? card.tokens.colors.hover : "transparent"

                            DiagonalGradient {
                                anchors.fill: parent
                                radius: parent.radius
                                begin: card.tokens.colors.primary
                                end: card.report.brandAccent
                                opacity: pill.checked ? 1 : 0

                                Behavior on opacity {
                                    NumberAnimation {
                                        duration: 180
                                    }
                                }
                            }
                        }
                        contentItem: Label {
                            textFormat: Text.PlainText
                            text: pill.modelData.label
                            color: pill.checked ? "white" : card.tokens.colors.textPrimary
                            font.pixelSize: 13
                            font.bold: pill.checked
                            verticalAlignment: Text.AlignVCenter

                            Behavior on color {
                                ColorAnimation {
                                    duration: 180
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
