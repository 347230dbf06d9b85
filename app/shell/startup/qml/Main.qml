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

    BackHandler {
        id: back

        dialogOpen: exitDialog.visible || presenter.open
        onCloseDialogRequested: {
            if (!presenter.dismissTop())
                exitDialog.close();
        }
        onExitConfirmationRequested: exitDialog.open()
        onExitRequested: Qt.quit()
    }

    Shortcut {
        sequences: ["Esc", "Alt+Left", "Back"]
        context: Qt.ApplicationShortcut
        onActivated: back.handleBack()
    }

    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: back.handleBack()
    }

    Dialog {
        id: exitDialog

        objectName: "exitDialog"
        anchors.centerIn: parent
        modal: true
        title: back.exitTitle
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        Label {
            text: back.exitMessage
            wrapMode: Text.WordWrap
        }

        footer: DialogButtonBox {
            Button {
                objectName: "exitNo"
                text: back.noText
                flat: true
                onClicked: exitDialog.reject()
            }
            Button {
                objectName: "exitYes"
                text: back.yesText
                flat: true
                onClicked: exitDialog.accept()
            }
        }

        onAccepted: back.answerExit(true)
        onRejected: back.answerExit(false)
    }
}
