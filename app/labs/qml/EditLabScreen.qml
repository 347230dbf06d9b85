import QtQuick
import Halvo

// Changes a lab with the four-step form in edit mode; after the save the router goes to the
// lab's page.
ShellPage {
    id: page

    required property string labId

    objectName: "EditLabScreen"
    title: qsTr("Edit Lab")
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
        labId: page.labId
        successLocation: form.formState.labPageLocation
        messageView: page
        media: page.media
    }
}
