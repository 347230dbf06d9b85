import QtQuick
import Halvo

// A clinician's dashboard, as the lab page hosts it with the role's record, the lab and the
// width flags.
ClinicianDashboardColumn {
    id: view

    required property var data
    required property string labId
    required property bool isDesktop
    required property bool isTablet

    objectName: "ClinicianDashboard"
    model: ClinicianDashboardModel {
        data: view.data
        labId: view.labId
        isDesktop: view.isDesktop
        isTablet: view.isTablet
    }
}
