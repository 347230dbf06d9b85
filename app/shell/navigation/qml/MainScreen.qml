import QtQuick
import QtQuick.Controls
import Halvo

// The frame of the shell route: the navigation shell once the stored sign-in record is read.
Item {
    id: screen

    required property string location
    required property RouteStackModel shellStack

    MainScreenState {
        id: mainState
    }

    AppBusyIndicator {
        anchors.centerIn: parent
        visible: mainState.loading
        running: visible
    }

    Label {
        objectName: "mainScreenError"
        anchors.centerIn: parent
        visible: mainState.errorText.length > 0
        textFormat: Text.PlainText
        text: mainState.errorText
        color: Theme.colors.textPrimary
    }

    Loader {
        id: shell

        anchors.fill: parent
        active: mainState.ready
        source: "ProviderShell.qml"
    }

    Binding {
        when: shell.item !== null
        target: shell.item
        property: "shellStack"
        value: screen.shellStack
    }

    Binding {
        when: shell.item !== null
        target: shell.item
        property: "location"
        value: screen.location
    }
}
