pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The labs: the count and the quick sort, then one column of cards on a phone or a grid wider,
// faded in the first time they show; near the end of the list the next page is asked for.
ColumnLayout {
    id: area

    required property LabsScreenState screen
    readonly property Item view: area.screen.columns > 1 ? grid : column

    spacing: 12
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

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        Rectangle {
            implicitWidth: count.implicitWidth + 24
            implicitHeight: count.implicitHeight + 10
            radius: height / 2
            color: Qt.alpha(Theme.colors.primary, 0.1)

            Label {
                id: count

                objectName: "labsCount"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: area.screen.countText
                color: Theme.text.primary
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            id: quickSort

            objectName: "labsQuickSort"
            flat: true
            text: area.screen.quickSortLabel
            icon.width: 0
            onClicked: sortMenu.open()

            contentItem: RowLayout {
                spacing: 6

                AppIcon {
                    iconData: Icons.lucide("list-ordered")
                    color: Theme.colors.textSecondary
                    size: 16
                }
                Label {
                    textFormat: Text.PlainText
                    text: quickSort.text
                    color: Theme.colors.textPrimary
                    font.pixelSize: 13
                }
                AppIcon {
                    iconData: Icons.lucide("chevron-down")
                    color: Theme.colors.textSecondary
                    size: 14
                }
            }

            Menu {
                id: sortMenu

                objectName: "labsQuickSortMenu"
                y: quickSort.height

                // The entries are the menu's own; a choice closes it before the choices are made
                // anew.
                Instantiator {
                    model: area.screen.quickSortChoices

                    delegate: MenuItem {
                        required property labFilterChoice modelData

                        objectName: "quickSort:" + modelData.value
                        text: modelData.label
                        checkable: true
                        checked: modelData.selected
                        onTriggered: {
                            sortMenu.close();
                            area.screen.chooseQuickSort(modelData.value);
                        }
                    }

                    onObjectAdded: (index, object) => sortMenu.insertItem(index, object)
                    onObjectRemoved: (index, object) => sortMenu.removeItem(object)
                }
            }
        }
    }

    // One cell: a card, or the trailing "Loading more labs..." cell; grid cells take the grid's
    // size with 16 between cards, list cells the height of what they show.
    Component {
        id: cell

        Item {
            id: slot

            required property int index
            required property labCard row
            required property bool loadingCell
            readonly property bool inGrid: area.screen.columns > 1

            width: inGrid ? grid.cellWidth : column.width
            height: inGrid ? grid.cellHeight : (loadingCell ? loading.implicitHeight : card.implicitHeight)

            LabCard {
                id: card

                objectName: "labCard"
                anchors.fill: parent
                anchors.margins: slot.inGrid ? 8 : 0
                visible: !slot.loadingCell
                model: slot.row
                onTapped: area.screen.openLab(slot.index)
            }
            LabsLoadingCell {
                id: loading

                objectName: "labsLoadingMore"
                anchors.fill: parent
                visible: slot.loadingCell
            }
        }
    }

    GridView {
        id: grid

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: -8
        Layout.rightMargin: -8
        visible: area.screen.columns > 1
        clip: true
        model: visible ? area.screen.rows : null
        cellWidth: width / Math.max(1, area.screen.columns)
        cellHeight: area.screen.cellAspect > 0 ? cellWidth / area.screen.cellAspect : 240
        delegate: cell
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
        }
        onContentYChanged: area.screen._onScroll(contentY - originY, contentHeight - height)
    }

    ListView {
        id: column

        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: area.screen.columns === 1
        clip: true
        spacing: 16
        model: visible ? area.screen.rows : null
        boundsBehavior: Flickable.StopAtBounds
        delegate: cell
        ScrollBar.vertical: ScrollBar {
        }
        onContentYChanged: area.screen._onScroll(contentY - originY, contentHeight - height)
    }
}
