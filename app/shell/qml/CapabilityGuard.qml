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
        sourceComponent: guardState.granted ? guard.content : denied
    }

    Component {
        id: denied

        AccessDeniedScaffold {
            appBarTitle: guardState.appBarTitle
            title: guardState.title
            message: guardState.message
        }
    }
}
