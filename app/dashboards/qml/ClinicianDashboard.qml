import QtQuick
import Halvo

// A clinician's dashboard, as the lab page hosts it with the role's record, the lab, the
// width flags and its media.
ClinicianDashboardColumn {
    id: view

    required property var data
    required property string labId
    required property bool isDesktop
    required property bool isTablet
    // The media of the lab page.
    required property ResponsiveContext media

    objectName: "ClinicianDashboard"
    model: ClinicianDashboardModel {
        data: view.data
        labId: view.labId
        isDesktop: view.isDesktop
        isTablet: view.isTablet
        media: view.media
    }
}
