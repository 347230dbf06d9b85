pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// Shows a page stack of the router: one view per entry, the top one visible. An entry's view is
// built when the entry first comes on top (a deep link builds the page it shows, not the pages
// under it) and kept while the entry stays in the stack. Each page is created with what the route
// hands it and with the page contract of ShellPage: the shell's scope (none outside the shell)
// and the media size of the page area (outside the shell, this view's own size).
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
            // Set once the delegate is complete: its roles arrive one by one while it is made.
            property bool complete: false

            objectName: "page:" + name
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            visible: topOfStack
            focus: visible

            function build() {
                if (slot.complete && slot.topOfStack && slot.item === null)
                    slot.setSource(slot.viewSource, view.model.initialProperties(slot.index, view.scope, view.media));
            }

            onTopOfStackChanged: slot.build()
            Component.onCompleted: {
                slot.complete = true;
                slot.build();
            }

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
