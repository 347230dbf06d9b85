import QtQuick
import Halvo

// The phlebotomist's dashboard: today's collection counts, today's and upcoming collections and
// the recent ones, as the lab page hosts it with the role's record, the lab, the width flags
// and its media.
FieldDashboardColumn {
    id: view

    required property var data
    required property string labId
    required property bool isDesktop
    required property bool isTablet
    // The media of the lab page.
    required property ResponsiveContext media

    objectName: "PhlebotomistDashboardRevamped"
    model: PhlebotomistDashboardModel {
        data: view.data
        labId: view.labId
        isDesktop: view.isDesktop
        isTablet: view.isTablet
        media: view.media
    }
}
