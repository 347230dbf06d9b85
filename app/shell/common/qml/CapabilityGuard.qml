import QtQuick
import Halvo

// Shows `content` only to users whose capabilities grant `capability`; everyone else sees
// the "Access Denied" page with `message`.
Item {
    id: guard

    property alias capability: guardState.capability
    property alias message: guardState.message
    property alias granted: guardState.granted
    property Component content

    objectName: "CapabilityGuard"

    CapabilityGuardState {
        id: guardState
    }

    Loader {
        objectName: "guardLoader"
        anchors.fill: parent
        active: guardState.granted
        sourceComponent: guard.content
    }

    AccessDeniedScaffold {
        anchors.fill: parent
        visible: !guardState.granted
        appBarTitle: guardState.appBarTitle
        title: guardState.title
        message: guardState.message
    }
}
