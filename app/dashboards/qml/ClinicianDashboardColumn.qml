import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The column of a clinician's dashboard, top to bottom: the specialization header, the
// pending-task tiles, and the pending investigations and reports (side by side on desktop and
// tablet, stacked on mobile); each part only when it has data.
Item {
    id: view

    property ClinicianDashboardModel model

    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: parent.width
        spacing: view.model.sectionGap
        bottomPadding: view.model.sectionGap

        Rectangle {
            objectName: "specializationHeader"
            visible: view.model.showsHeader
            width: parent.width
            height: headerRow.implicitHeight + 32
            radius: 14
            color: view.model.header.fill
            border.width: 1
            border.color: view.model.header.border

            RowLayout {
                id: headerRow

                anchors.fill: parent
                anchors.margins: 16
                spacing: 14

                Rectangle {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: 12
                    color: view.model.header.iconFill

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: view.model.header.icon
                        color: view.model.header.color
                        size: 24
                    }
                }
                Column {
                    Layout.fillWidth: true
                    spacing: 4

                    Label {
                        objectName: "specializationName"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: view.model.header.specialization
                        color: Theme.current.textShade(view.model.header.color)
                        font.pixelSize: view.model.isMobile ? 18 : 22
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "specializationDescription"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: view.model.header.description
                        color: Theme.text.textSecondary
                        font.pixelSize: view.model.isMobile ? 12 : 13
                        wrapMode: Text.Wrap
                    }
                }
                DashboardBadge {
                    objectName: "onDutyBadge"
                    Layout.alignment: Qt.AlignVCenter
                    icon: view.model.header.badgeIcon
                    text: view.model.header.badgeText
                    tint: view.model.header.badgeColor
                    fill: Qt.alpha(view.model.header.badgeColor, 0.12)
                    edge: Qt.alpha(view.model.header.badgeColor, 0.30)
                    size: 11
                }
            }
        }

        Column {
            objectName: "pendingTasksSection"
            visible: view.model.showsTasks
            width: parent.width
            spacing: view.model.headerGap

            SectionHeader {
                objectName: "pendingTasksHeader"
                width: parent.width
                section: view.model.tasksHeader
                tokens: view.model.tokens
                onAction: view.model.navigate(view.model.tasksHeader.actionRoute)
            }
            StatGrid {
                objectName: "pendingTasksGrid"
                width: parent.width
                gridData: view.model.taskGrid
                tokens: view.model.tokens
            }
        }

        Item {
            id: lists

            readonly property bool both: view.model.showsInvestigations && view.model.showsReports
            readonly property bool inRow: view.model.listsInRow
            readonly property real share: both && inRow ? (width - view.model.listGap) / 2 : width

            objectName: "clinicalLists"
            visible: view.model.showsLists
            width: parent.width
            height: inRow ? Math.max(investigations.visible ? investigations.implicitHeight : 0,
                reports.visible ? reports.implicitHeight : 0)
                : (investigations.visible ? investigations.implicitHeight : 0)
                + (reports.visible ? reports.implicitHeight : 0) + (both ? view.model.listGap : 0)

            ClinicalList {
                id: investigations

                objectName: "investigationsList"
                visible: view.model.showsInvestigations
                width: lists.share
                listData: view.model.investigations
                tokens: view.model.tokens
                onNavigate: route => view.model.navigate(route)
            }
            ClinicalList {
                id: reports

                objectName: "reportsList"
                visible: view.model.showsReports
                x: lists.inRow && lists.both ? lists.share + view.model.listGap : 0
                y: !lists.inRow && lists.both ? investigations.implicitHeight + view.model.listGap : 0
                width: lists.share
                listData: view.model.reports
                tokens: view.model.tokens
                onNavigate: route => view.model.navigate(route)
            }
        }
    }
}
