pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The lab's sales: the revenue, pending and settled amounts, and the ways into the sales report
// and the settlements (side by side from a window 600 wide, stacked below).
ReportCard {
    id: card

    property salesCardData sales
    property bool buttonsSideBySide: true

    signal navigate(string route)

    objectName: "salesCard"

    component Amount: Rectangle {
        id: amount

        property string label
        property string value
        property color tint
        property color fill
        property appIconData icon

        implicitHeight: amountColumn.implicitHeight + 20
        radius: 10
        color: fill

        Column {
            id: amountColumn

            x: 10
            width: parent.width - 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Row {
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconData: amount.icon
                    color: amount.tint
                    size: 13
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: amount.label
                    color: Theme.text.textSecondary
                    font.pixelSize: 11
                }
            }
            Label {
                objectName: "salesAmount:" + amount.label
                width: parent.width
                textFormat: Text.PlainText
                text: amount.value
                color: Theme.current.textShade(amount.tint)
                font.pixelSize: 15
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    component LinkButton: AbstractButton {
        id: link

        property string title
        property string subtitle
        property appIconData glyph
        property bool wide: true

        text: link.title
        Accessible.description: link.subtitle
        // A subtitle that wraps makes the button taller.
        implicitHeight: wide ? Math.max(56, implicitContentHeight + topPadding + bottomPadding) : 44
        padding: 10

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: 10
            color: link.down || link.hovered ? Qt.alpha(card.sales.accent, card.sales.buttonFill.a + 0.08)
                : card.sales.buttonFill
            border.width: 1
            border.color: card.sales.buttonBorder
        }

        contentItem: Item {
            implicitHeight: children[0].implicitHeight

            RowLayout {
                anchors.fill: parent
                visible: link.wide
                spacing: 10

                Rectangle {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: 32
                    implicitHeight: 32
                    radius: 8
                    color: Qt.alpha(card.sales.accent, 0.16)

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: link.glyph
                        color: card.sales.accent
                        size: 16
                    }
                }
                Column {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter

                    Label {
                        width: parent.width
                        textFormat: Text.PlainText
                        text: link.title
                        color: card.tokens.colors.textPrimary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Label {
                        width: parent.width
                        textFormat: Text.PlainText
                        text: link.subtitle
                        color: Theme.text.textSecondary
                        font.pixelSize: 11
                        wrapMode: Text.Wrap
                    }
                }
                AppIcon {
                    Layout.alignment: Qt.AlignVCenter
                    iconData: card.sales.trailingIcon
                    color: card.sales.accent
                    size: 14
                }
            }
            Row {
                visible: !link.wide
                anchors.centerIn: parent
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconData: link.glyph
                    color: card.sales.accent
                    size: 16
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: link.title
                    color: card.tokens.colors.textPrimary
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 14

        RowLayout {
            Layout.fillWidth: true

            Column {
                Layout.fillWidth: true

                Label {
                    text: qsTr("Sales overview")
                    color: card.tokens.colors.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Label {
                    text: qsTr("Revenue & settlements")
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                }
            }
            AppTextButton {
                objectName: "salesViewAll"
                font.pixelSize: 13
                text: qsTr("View All \u2192")
                onClicked: card.navigate(card.sales.reportRoute)
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "salesRevenue"
                width: parent.width
                textFormat: Text.PlainText
                text: card.sales.revenue
                color: Theme.current.textShade(card.sales.accent)
                font.pixelSize: 28
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 14
                maximumLineCount: 1
            }
            Label {
                text: qsTr("Total revenue")
                color: Theme.text.textSecondary
                font.pixelSize: 12
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: card.tokens.cardBorder
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Amount {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Pending")
                value: card.sales.pending
                tint: card.sales.warning
                fill: card.sales.pendingFill
                icon: card.sales.pendingIcon
            }
            Amount {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Settled")
                value: card.sales.settled
                tint: card.sales.accent
                fill: card.sales.settledFill
                icon: card.sales.settledIcon
            }
        }

        GridLayout {
            objectName: "salesButtons"
            Layout.fillWidth: true
            columns: card.buttonsSideBySide ? 2 : 1
            columnSpacing: 10
            rowSpacing: 8

            LinkButton {
                objectName: "salesReportButton"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                wide: card.buttonsSideBySide
                title: qsTr("Sales Report")
                subtitle: qsTr("Revenue & trends")
                glyph: card.sales.reportIcon
                onClicked: card.navigate(card.sales.reportRoute)
            }
            LinkButton {
                objectName: "settlementButton"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                wide: card.buttonsSideBySide
                title: qsTr("Settlement")
                subtitle: qsTr("Pending payouts")
                glyph: card.sales.settlementIcon
                onClicked: card.navigate(card.sales.settlementsRoute)
            }
        }
    }
}
