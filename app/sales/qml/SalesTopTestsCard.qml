pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// "Top Tests": the best sellers in server order, each with its rank, name (a tap opens the
// test), units and revenue, the server's share and a bar of its share of the units; a tap
// elsewhere on a row opens its orders.
ReportCard {
    id: card

    required property LabSalesReportScreenState report

    objectName: "salesTopTests"
    tokens: report.tokens

    Column {
        width: parent.width
        spacing: 10

        SalesSectionHeader {
            width: parent.width
            tokens: card.tokens
            icon: Icons.lucide("flask-conical")
            color: card.tokens.colors.success
            title: qsTr("Top Tests")
            subtitle: card.report.topTestsSubtitle

            AppTextButton {
                objectName: "topTestsViewAll"
                font.pixelSize: 13
                text: qsTr("View All \u2192")
                onClicked: card.report.viewAllTests()
            }
        }

        Repeater {
            model: card.report.topTests

            AppItemDelegate {
                id: row

                required property topTestRow modelData

                objectName: "topTest:" + modelData.rank
                text: modelData.name
                width: parent.width
                leftPadding: 6
                rightPadding: 6
                topPadding: 6
                bottomPadding: 6
                hoverEnabled: modelData.orderLink.length > 0
                onClicked: card.report.openLink(modelData.orderLink)

                background: Rectangle {
                    radius: 10
                    color: row.hovered ? Qt.rgba(row.modelData.color.r, row.modelData.color.g,
                        row.modelData.color.b, 0.06) : "transparent"
                }

                contentItem: SalesTopTestRow {
                    test: row.modelData
                    tokens: card.tokens
                    report: card.report
                }
            }
        }
    }
}
