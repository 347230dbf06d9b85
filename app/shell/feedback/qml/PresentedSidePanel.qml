import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// A filter panel on wide pages: modal, 420 wide and as high as the window, fixed to the right
// edge with its left corners rounded, over a barrier of black at 40 %. It slides in from the
// right edge over 220 ms and leaves the same way; a barrier tap closes it with no answer.
Item {
    id: host

    required property PresentationRequest request

    Popup {
        id: panel

        // How far right of its place the panel stands (its width when out of sight).
        property real offset: 0

        objectName: "filterSidePanel"
        PopupTitle.text: host.request.contentTitle
        width: Math.min(420, parent.width)
        height: parent.height
        x: parent.width - width + offset
        y: 0
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // The theme in force for the toolkit's own controls in it, wherever the popup is parented.
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.foreground: Theme.colors.textPrimary

        Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.4)

            Behavior on opacity {
                NumberAnimation {
                    duration: 220
                }
            }
        }

        enter: Transition {
            NumberAnimation {
                property: "offset"
                from: panel.width
                to: 0
                duration: 220
                easing.type: Easing.OutCubic
            }
        }
        exit: Transition {
            NumberAnimation {
                property: "offset"
                from: 0
                to: panel.width
                duration: 220
                easing.type: Easing.OutCubic
            }
        }

        background: PartlyRoundedRectangle {
            roundedEdge: Qt.LeftEdge
            radius: 24
            color: Theme.colors.surface
        }

        contentItem: Item {
            clip: true

            PresentedContent {
                anchors.fill: parent
                request: host.request
            }
        }

        onClosed: host.request.finish()
        Component.onCompleted: open()
    }

    Connections {
        target: host.request

        function onCloseRequested() {
            panel.close();
        }
    }
}
