pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// Shows a page stack of the router: one view per entry, the top one visible; views of entries
// that stay in the stack are kept. Each page is created with what the route hands it and with the
// page contract of ShellPage: the shell's scope (none outside the shell) and the media size of the
// page area (outside the shell, this view's own size).
Item {
    id: view

    property RouteStackModel model
    property ShellNavigationScope scope: null
    property ResponsiveContext media: ownMedia

    ResponsiveContext {
        id: ownMedia

        screenWidth: view.width
        screenHeight: view.height
    }

    Repeater {
        model: view.model

        delegate: Loader {
            id: slot

            required property int index
            required property string name
            required property string location
            required property url viewSource
            required property bool shell
            required property bool topOfStack

            objectName: "page:" + name
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            visible: topOfStack
            focus: visible
            Component.onCompleted: setSource(viewSource, view.model.initialProperties(index, view.scope, view.media))

            // The shell's frame stays while the shell's location changes.
            Binding {
                when: slot.shell && slot.item !== null
                target: slot.item
                property: "location"
                value: slot.location
            }
        }
    }
}
