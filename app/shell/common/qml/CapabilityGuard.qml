import QtQuick
import Halvo

// Shows `content` only to users whose capabilities grant `capability`; everyone else sees
// the "Access Denied" page with `message`, whose bar gets the page's media and scope.
Item {
    id: guard

    required property ResponsiveContext media
    required property ShellNavigationScope shellScope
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
        media: guard.media
        shellScope: guard.shellScope
        appBarTitle: guardState.appBarTitle
        title: guardState.title
        message: guardState.message
    }
}
