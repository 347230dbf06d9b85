import QtQuick
import Halvo

// The column of a phlebotomist's or field technician's dashboard: today's overview and its
// tiles, today's and upcoming work (side by side on desktop and tablet, stacked on mobile),
// then the recent work; each part, with its gap, only when it has data.
Item {
    id: view

    property FieldRoleDashboardModel model

    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: parent.width
        topPadding: view.model.topGap

        Column {
            objectName: "overviewSection"
            visible: view.model.showsOverview
            width: parent.width
            spacing: view.model.headerGap
            bottomPadding: view.model.sectionGap

            SectionHeader {
                objectName: "overviewHeader"
                width: parent.width
                section: view.model.overviewHeader
                tokens: view.model.tokens
                onAction: view.model.navigate(view.model.overviewHeader.actionRoute)
            }
            StatGrid {
                objectName: "overviewGrid"
                width: parent.width
                gridData: view.model.statGrid
                tokens: view.model.tokens
                onNavigate: link => view.model.navigate(link)
            }
        }

        Item {
            id: current

            readonly property bool both: view.model.showsToday && view.model.showsUpcoming
            readonly property bool inRow: view.model.currentInRow
            readonly property real share: both && inRow ? (width - view.model.currentGap) / 2 : width

            objectName: "currentSection"
            visible: view.model.showsCurrent
            width: parent.width
            height: (inRow ? Math.max(today.visible ? today.implicitHeight : 0,
                upcoming.visible ? upcoming.implicitHeight : 0)
                : (today.visible ? today.implicitHeight : 0) + (upcoming.visible ? upcoming.implicitHeight : 0)
                + (both ? view.model.currentGap : 0)) + view.model.sectionGap

            FieldTaskSection {
                id: today

                objectName: "todaySection"
                visible: view.model.showsToday
                width: current.share
                list: view.model.today
                tokens: view.model.tokens
                onNavigate: route => view.model.navigate(route)
            }
            FieldTaskSection {
                id: upcoming

                objectName: "upcomingSection"
                visible: view.model.showsUpcoming
                x: current.inRow && current.both ? current.share + view.model.currentGap : 0
                y: !current.inRow && current.both ? today.implicitHeight + view.model.currentGap : 0
                width: current.share
                list: view.model.upcoming
                tokens: view.model.tokens
                onNavigate: route => view.model.navigate(route)
            }
        }

        Item {
            objectName: "recentSection"
            visible: view.model.showsRecent
            width: parent.width
            height: recent.implicitHeight + view.model.endGap

            FieldTaskSection {
                id: recent

                width: parent.width
                list: view.model.recent
                tokens: view.model.tokens
                onNavigate: route => view.model.navigate(route)
            }
        }
    }
}
