import QtQuick
import Halvo

// The pipeline and business cards: side by side at 11:10 with equal heights in the wide layout
// when both are there, else stacked.
Item {
    id: section

    required property ProviderDashboardScreenState dashboard
    readonly property real gap: dashboard.cardGap
    readonly property real pipelineWidth: dashboard.sideBySide
        ? (width - gap) * dashboard.pipelineShare / (dashboard.pipelineShare + dashboard.businessShare) : width
    readonly property real businessWidth: dashboard.sideBySide ? width - gap - pipelineWidth : width
    readonly property real rowHeight: Math.max(pipeline.implicitHeight, business.implicitHeight)

    visible: dashboard.hasPipelineData || dashboard.hasBusinessData
    implicitHeight: !visible ? 0
        : dashboard.sideBySide ? rowHeight
        : (pipeline.visible ? pipeline.implicitHeight : 0)
            + (pipeline.visible && business.visible ? gap : 0)
            + (business.visible ? business.implicitHeight : 0)

    PipelineCard {
        id: pipeline

        objectName: "pipelineCard"
        visible: section.dashboard.hasPipelineData
        width: section.pipelineWidth
        height: section.dashboard.sideBySide ? section.rowHeight : implicitHeight
        tokens: section.dashboard.tokens
        segments: section.dashboard.pipelineSegments
        legendRows: section.dashboard.legendRows
        title: qsTr("Order Pipeline")
        subtitle: section.dashboard.pipelineSubtitle
        onStageTapped: route => section.dashboard.openStage(route)
        onViewAllTapped: section.dashboard.viewAllPipeline()
    }

    ProviderBusinessCard {
        id: business

        visible: section.dashboard.hasBusinessData
        x: section.dashboard.sideBySide ? section.pipelineWidth + section.gap : 0
        y: section.dashboard.sideBySide || !pipeline.visible ? 0 : pipeline.implicitHeight + section.gap
        width: section.businessWidth
        height: section.dashboard.sideBySide ? section.rowHeight : implicitHeight
        tokens: section.dashboard.tokens
        businesses: section.dashboard.businesses
        onBusinessTapped: route => section.dashboard.openBusiness(route)
        onManageTapped: section.dashboard.manageBusinesses()
    }
}
