import QtQuick
import Halvo

// The lab assistant's dashboard: quick actions, order and test tiles and the recent orders, as
// the lab page hosts it with the role's record, the lab and the width flags.
LabDashboardColumn {
    id: view

    required property var data
    required property string labId
    required property bool isDesktop
    required property bool isTablet

    objectName: "LabAssistantDashboardRevamped"
    model: LabAssistantDashboardModel {
        data: view.data
        labId: view.labId
        isDesktop: view.isDesktop
        isTablet: view.isTablet
        windowWidth: view.Window.width
    }
}
