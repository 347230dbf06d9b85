import QtQuick
import Halvo

// The top tests and payment methods, side by side at 3:2 with their tops aligned above 600
// wide, else one under the other, and the revenue pipeline below them. Empty cards take no
// space.
Column {
    id: section

    required property LabSalesReportScreenState report
    readonly property bool pair: report.sideBySide && report.hasTopTests && report.hasPaymentMethods
    readonly property real gap: 14

    spacing: gap

    Item {
        visible: section.report.hasTopTests || section.report.hasPaymentMethods
        width: parent.width
        height: section.pair ? Math.max(tests.implicitHeight, methods.implicitHeight)
            : (tests.visible ? tests.implicitHeight : 0)
                + (tests.visible && methods.visible ? section.gap : 0)
                + (methods.visible ? methods.implicitHeight : 0)

        SalesTopTestsCard {
            id: tests

            visible: section.report.hasTopTests
            width: section.pair ? (parent.width - section.gap) * 3 / 5 : parent.width
            height: implicitHeight
            report: section.report
        }
        SalesPaymentMethodsCard {
            id: methods

            visible: section.report.hasPaymentMethods
            x: section.pair ? tests.width + section.gap : 0
            y: section.pair || !tests.visible ? 0 : tests.implicitHeight + section.gap
            width: section.pair ? parent.width - section.gap - tests.width : parent.width
            height: implicitHeight
            report: section.report
        }
    }

    // "View All →" opens the lab's orders.
    PipelineCard {
        objectName: "salesPipeline"
        visible: section.report.hasPipeline
        width: parent.width
        tokens: section.report.tokens
        title: qsTr("Revenue Pipeline")
        titleWeight: Font.Bold
        subtitle: section.report.pipelineSubtitle
        segments: section.report.pipelineSegments
        legendRows: section.report.pipelineLegend
        detailed: true
        onStageTapped: link => section.report.openLink(link)
        onViewAllTapped: section.report.viewAllOrders()
    }
}
