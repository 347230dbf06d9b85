import QtQuick
import Halvo

// Registers a new lab with the four-step form; after the save the router goes to the directory.
ShellPage {
    id: page

    objectName: "CreateLabScreen"
    title: qsTr("Create Lab")
    background: Rectangle {
        color: Theme.colors.background
    }
    header: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        drawer: form.formState.wide ? null : drawer
        title: ""
    }

    CustomDrawer {
        id: drawer

        available: !form.formState.wide
    }

    LabForm {
        id: form

        anchors.fill: parent
        successLocation: "/labs"
        messageView: page
        media: page.media
    }
}
