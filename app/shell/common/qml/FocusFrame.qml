import QtQuick
import Halvo

// The ring around the control that has the keyboard focus, above everything in the window
// (popups and banners included), and the keys every control shares (KeyboardKeys). One per
// window, in the root view. It takes no taps.
Item {
    id: frame

    KeyboardKeys {
        window: frame.Window.window
    }

    KeyboardFocusFrame {
        id: focusFrame

        window: frame.Window.window
    }

    Item {
        objectName: "focusRingClip"
        parent: frame.Window.contentItem ? frame.Window.contentItem : frame
        // Above the notification layer (z 1000002).
        z: 1000003
        visible: focusFrame.shown
        x: focusFrame.clip.x
        y: focusFrame.clip.y
        width: focusFrame.clip.width
        height: focusFrame.clip.height
        clip: true

        Rectangle {
            objectName: "focusRing"
            x: focusFrame.ring.x - focusFrame.clip.x
            y: focusFrame.ring.y - focusFrame.clip.y
            width: focusFrame.ring.width
            height: focusFrame.ring.height
            radius: focusFrame.radius
            color: "transparent"
            border.width: focusFrame.ringWidth
            border.color: Theme.components.focusRing
        }
    }
}
