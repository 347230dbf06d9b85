import QtQuick
import Halvo

// Shows the presenter's toasts, one at a time, at the bottom of the page frame they were asked
// for: docked full width, or floating with margins. It lies over the pages and the popups with
// their dim layers, under the notification banners. It takes no taps.
Item {
    id: host

    required property WidgetPresenterState presenterState
    readonly property toast toast: presenterState.toast
    readonly property bool shown: presenterState.toastShown

    objectName: "toastHost"
    // The popup overlay lies at z 1000001, the notification layer at 1000002.
    z: 1000001.5
    x: presenterState.toastFrame.x
    y: presenterState.toastFrame.y
    width: presenterState.toastFrame.width
    height: presenterState.toastFrame.height
    clip: true
    visible: bar.opacity > 0

    ToastBar {
        id: bar

        objectName: "toast"
        toast: host.toast
        x: host.toast.floating ? 15 : 0
        width: host.width - 2 * x
        height: implicitHeight
        y: host.shown ? host.height - height - (host.toast.floating ? 10 : 0) : host.height
        opacity: host.shown ? 1 : 0

        Behavior on y {
            NumberAnimation {
                duration: 250
                easing.type: Easing.OutCubic
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: 250
            }
        }
    }
}
