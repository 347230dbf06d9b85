pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The window's presenter: draws the popups that WidgetHelper and FilterAdaptive ask for, newest
// on top, and the toast host. One per window, in the root view:
//
//     WidgetPresenter { id: presenter }
//     BackHandler { dialogOpen: presenter.open; onCloseDialogRequested: presenter.dismissTop() }
Item {
    id: presenter

    readonly property bool open: presenterState.open
    readonly property WidgetPresenterState state: presenterState

    // Dismisses the newest popup; false when none is open.
    function dismissTop() {
        return presenterState.dismissTop();
    }

    objectName: "widgetPresenter"

    WidgetPresenterState {
        id: presenterState

        window: presenter.Window.window
    }

    // The popups are laid out over the whole window, wherever the presenter lies.
    Item {
        parent: presenter.Window.contentItem ? presenter.Window.contentItem : presenter
        anchors.fill: parent

        Repeater {
            model: presenterState.requests

            delegate: Loader {
                required property PresentationRequest request
                required property url hostView

                anchors.fill: parent
                Component.onCompleted: setSource(hostView, {
                        "request": request
                    })
            }
        }
    }

    ToastHost {
        parent: presenter.Window.contentItem ? presenter.Window.contentItem : presenter
        presenterState: presenterState
    }
}
