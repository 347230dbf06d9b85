pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The cards of the catalogue in a column that fades in the first time it shows; near its end
// the next page is asked for, and pulling it down reloads from the first page.
Item {
    id: area

    required property LabTestsScreenState screen

    opacity: 0

    onVisibleChanged: {
        if (visible && !fadeIn.started) {
            fadeIn.started = true;
            fadeIn.start();
        }
    }

    NumberAnimation {
        id: fadeIn

        property bool started: false

        target: area
        property: "opacity"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.InQuad
    }

    PullToRefresh {
        anchors.fill: parent
        flickable: list
        refreshing: area.screen.loading
        onRefresh: area.screen.reload()

        ListView {
            id: list

            anchors.fill: parent
            clip: true
            spacing: 12
            model: area.visible ? area.screen.rows : null
            ScrollBar.vertical: ScrollBar {
            }
            onContentYChanged: area.screen._onScroll(contentY - originY, contentHeight - height)

            delegate: Item {
                id: slot

                required property labTestCard row
                required property bool loadingCell

                width: list.width
                height: loadingCell ? more.implicitHeight : card.implicitHeight

                LabTestCard {
                    id: card

                    objectName: "labTestCard"
                    width: parent.width
                    visible: !slot.loadingCell
                    model: slot.row
                    onTapped: area.screen.openTest(slot.row.testId)
                    onToggled: area.screen.toggleMapping(slot.row.testId)
                    onAddTapped: area.screen.openForm(slot.row.testId)
                    onEditTapped: area.screen.openForm(slot.row.testId)
                    onRemoveTapped: area.screen.deleteMapping(slot.row.testId)
                }

                ColumnLayout {
                    id: more

                    objectName: "labTestsLoadingMore"
                    anchors.centerIn: parent
                    visible: slot.loadingCell
                    spacing: 8

                    BusyIndicator {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 12
                        implicitWidth: 28
                        implicitHeight: 28
                        running: visible
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.bottomMargin: 12
                        text: qsTr("Loading more tests...")
                        color: Theme.colors.textSecondary
                        font.pixelSize: 13
                    }
                }
            }
        }
    }
}
