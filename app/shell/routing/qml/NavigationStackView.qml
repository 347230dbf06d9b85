import QtQuick
import Halvo

// Shows a page stack of the router: one view per entry, the top one visible. Views of entries
// that stay in the stack are kept.
Item {
    id: view

    property RouteStackModel model

    Repeater {
        model: view.model

        delegate: Loader {
            id: slot

            required property string name
            required property string location
            required property url viewSource
            required property var viewProperties
            required property bool shell
            required property bool topOfStack

            objectName: "page:" + name
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            visible: topOfStack
            focus: visible
            Component.onCompleted: setSource(viewSource, viewProperties)

            Binding {
                when: slot.shell && slot.item !== null
                target: slot.item
                property: "location"
                value: slot.location
            }
        }
    }
}
