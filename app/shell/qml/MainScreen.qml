import QtQuick
import Halvo

// The frame of the shell route: the pages of the signed-in work, in the shell's own stack.
Item {
    id: screen

    property string location
    property RouteStackModel shellStack

    NavigationStackView {
        anchors.fill: parent
        model: screen.shellStack
    }
}
