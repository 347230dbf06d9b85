import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// The root view: the router's page stack with the application-level back handling, inside the
// scaffold that draws the in-app notifications above everything.
Page {
    id: root

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.colors.primary
    Material.accent: Theme.colors.accent
    Material.background: Theme.colors.scaffoldBackground
    Material.foreground: Theme.colors.textPrimary
    font.family: Theme.fontFamily
    title: app.title
    focus: true

    MyAppState {
        id: app

        window: root.Window.window
    }

    ScaffoldWithNotifications {
        id: scaffold

        objectName: "scaffold"
        anchors.fill: parent

        RouteStackView {
            anchors.fill: parent
            model: Router.stack
        }
    }

    // Popups and toasts that views ask for (WidgetHelper, FilterAdaptive), under the banners.
    WidgetPresenter {
        id: presenter

        anchors.fill: parent
    }

    FocusFrame {
        id: focusFrame
    }

    BackHandler {
        id: back

        window: root.Window.window
        dialogOpen: exitDialog.visible || presenter.open
        onCloseDialogRequested: {
            if (!presenter.dismissTop())
                exitDialog.close();
        }
        onExitConfirmationRequested: exitDialog.open()
        onExitRequested: Qt.quit()
    }

    // A back request closes the topmost popup first (BackHandler). Only while this window is
    // the active one and no dialog of the host's stands over it: keys in another window (a file
    // dialog) stay there.
    Shortcut {
        sequences: ["Esc", "Alt+Left", "Back"]
        context: Qt.ApplicationShortcut
        enabled: root.Window.active && !HostWindows.open
        onActivated: back.handleBack()
    }

    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: back.handleBack()
    }

    AppDialog {
        id: exitDialog

        objectName: "exitDialog"
        title: back.exitTitle
        message: back.exitMessage
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                id: exitNo

                objectName: "exitNo"
                text: back.noText
                onClicked: exitDialog.reject()
            }
            AppTextButton {
                objectName: "exitYes"
                text: back.yesText
                onClicked: exitDialog.accept()
            }
        }

        // Space right away keeps the application.
        onOpened: exitNo.forceActiveFocus()
        onAccepted: back.answerExit(true)
        onRejected: back.answerExit(false)
    }
}
