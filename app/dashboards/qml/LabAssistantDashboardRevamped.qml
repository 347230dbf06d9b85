import QtQuick
import Halvo

// The lab assistant's dashboard: quick actions, order and test tiles and the recent orders, as
// the lab page hosts it with the role's record, the lab, the width flags and its media.
LabDashboardColumn {
    id: view

    required property var data
    required property string labId
    required property bool isDesktop
    required property bool isTablet
    // The media of the lab page.
    required property ResponsiveContext media

    objectName: "LabAssistantDashboardRevamped"
    model: LabAssistantDashboardModel {
        data: view.data
        labId: view.labId
        isDesktop: view.isDesktop
        isTablet: view.isTablet
        media: view.media
    }
}
