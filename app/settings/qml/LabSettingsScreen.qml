pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The settings page of one lab: the header card and the ten setting cards (three columns on a
// wide window, two and the drawer on a narrow one). A card opens its panel in the settings dialog
// or pushes its route.
ShellPage {
    id: page

    required property string labId

    objectName: "LabSettingsScreen"
    title: qsTr("Lab Settings")
    header: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        drawer: settings.showsDrawer ? drawer : null
        title: page.title
    }
    background: Rectangle {
        color: Theme.colors.background
    }

    LabSettingsScreenState {
        id: settings

        labId: page.labId
        view: page
        media: page.media
        Component.onCompleted: load()
    }

    CustomDrawer {
        id: drawer

        available: settings.showsDrawer
    }

    Flickable {
        id: scroller

        objectName: "labSettingsScroll"
        anchors.fill: parent
        // One pixel taller than the view at least, so that the page always drags.
        contentHeight: Math.max(body.implicitHeight + 32, height + 1)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body

            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 16

            LabSettingsHeader {
                Layout.fillWidth: true
            }

            GridLayout {
                objectName: "labSettingsGrid"
                Layout.fillWidth: true
                columns: settings.columns
                columnSpacing: 12
                rowSpacing: 12

                Repeater {
                    model: settings.cards

                    delegate: LabSettingsCard {
                        required property labSettingsCard modelData
                        required property int index

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        card: modelData
                        onClicked: settings.openCard(index)
                    }
                }
            }
        }
    }
}
