import QtQuick
import Halvo

// The phlebotomist's dashboard: today's collection counts, today's and upcoming collections and
// the recent ones, as the lab page hosts it with the role's record, the lab and the width flags.
FieldDashboardColumn {
    id: view

    required property var data
    required property string labId
    required property bool isDesktop
    required property bool isTablet

    objectName: "PhlebotomistDashboardRevamped"
    model: PhlebotomistDashboardModel {
        data: view.data
        labId: view.labId
        isDesktop: view.isDesktop
        isTablet: view.isTablet
    }
}
