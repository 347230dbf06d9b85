import QtQuick
import Halvo

// The field technician's dashboard: today's task counts, today's and upcoming tasks and the
// recent ones, each with its type badge and details, as the lab page hosts it with the role's
// record, the lab, the width flags and its media.
FieldDashboardColumn {
    id: view

    required property var data
    required property string labId
    required property bool isDesktop
    required property bool isTablet
    // The media of the lab page.
    required property ResponsiveContext media

    objectName: "FieldTechnicianDashboard"
    model: FieldTechnicianDashboardModel {
        data: view.data
        labId: view.labId
        isDesktop: view.isDesktop
        isTablet: view.isTablet
        media: view.media
    }
}
