import QtQuick
import QtQuick.Controls
import Halvo

// One row of the top tests card: the rank, the test's name (a link when it has one), its units
// and revenue, its share and a bar of its part of the total.
Column {
    id: row

    required property topTestRow test
    required property reportTokens tokens
    required property LabSalesReportScreenState report

    spacing: 6

    Item {
        width: parent.width
        height: 34

        Rectangle {
            id: rank

            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 8
            color: row.test.first ? row.test.color : "transparent"
            border.width: row.test.first ? 0 : 1
            border.color: row.tokens.cardBorder

            Label {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: row.test.rank
                color: row.test.first ? "white" : Theme.text.textSecondary
                font.pixelSize: 12
                font.bold: true
            }
        }
        Column {
            anchors.left: rank.right
            anchors.leftMargin: 10
            anchors.right: pill.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Label {
                objectName: "topTestName"
                width: Math.min(implicitWidth, parent.width)
                textFormat: Text.PlainText
                text: row.test.name
                color: row.tokens.colors.textPrimary
                font.pixelSize: 13
                font.weight: Font.DemiBold
                font.underline: true
                elide: Text.ElideRight
                maximumLineCount: 1

                TapArea {
                    anchors.fill: parent
                    enabled: row.test.testLink.length > 0
                    radius: 4
                    name: row.test.name
                    onActivated: row.report.openLink(row.test.testLink)
                }
            }
            Row {
                spacing: 6

                Label {
                    textFormat: Text.PlainText
                    text: row.test.units
                    color: Theme.text.textSecondary
                    font.pixelSize: 11
                }
                Label {
                    text: "\u00B7"
                    color: Theme.text.textSecondary
                    font.pixelSize: 11
                }
                Label {
                    textFormat: Text.PlainText
                    text: row.test.revenue
                    color: Theme.current.textShade(row.test.color)
                    font.pixelSize: 11
                    font.bold: true
                }
            }
        }
        Rectangle {
            id: pill

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: percent.implicitWidth + 14
            height: 22
            radius: 11
            color: Qt.rgba(row.test.color.r, row.test.color.g, row.test.color.b, 0.12)

            Label {
                id: percent

                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: row.test.percent
                color: Theme.current.textShade(row.test.color)
                font.pixelSize: 11
                font.bold: true
            }
        }
    }
    Rectangle {
        width: parent.width
        height: 3
        radius: 1.5
        color: row.tokens.cardBorder

        Rectangle {
            width: parent.width * row.test.share
            height: parent.height
            radius: parent.radius
            color: row.test.color
        }
    }
}
