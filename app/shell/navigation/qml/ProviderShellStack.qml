pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The shell's page stack: like the router's stack view, and it hands every page that asks for
// them the shell's scope and the media size of the page area.
Item {
    id: view

    property RouteStackModel model
    property ShellNavigationScope scope
    property ResponsiveContext media

    Repeater {
        model: view.model

        delegate: Loader {
            id: slot

            required property string name
            required property string location
            required property url viewSource
            required property var viewProperties
            required property bool topOfStack

            objectName: "page:" + name
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            visible: topOfStack
            focus: visible
            Component.onCompleted: setSource(viewSource, viewProperties)
            onLoaded: {
                if ("shellScope" in item)
                    item.shellScope = view.scope;
                if ("media" in item)
                    item.media = view.media;
            }
        }
    }
}
