pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// The labs directory: the search and filter bar, then placeholders, the error view, the empty
// state or the labs as cards (one column on a phone, a grid of two or three columns wider), with
// a count and the quick sort above them.
ShellPage {
    id: page

    objectName: "LabsScreen"
    title: qsTr("Labs")
    header: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        title: page.title
    }
    background: Rectangle {
        color: Theme.colors.background
    }

    LabsScreenState {
        id: labs

        view: page
        media: page.media
        Component.onCompleted: start()
    }

    ListScreenFrame {
        id: frame

        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        screen: labs
        searchName: "labSearch"
        searchClearName: "labSearchClear"
        searchHint: labs.searchHint
        barControls: ListFilterButton {
            objectName: "labFilterButton"
            showsLabel: labs.showsFilterLabel
            showsDot: labs.filterDot
            dotName: "labFilterDot"
            onClicked: labs.openFilterModal()
        }
        skeleton: LabsPlaceholders {
            anchors.fill: parent
            count: labs.skeletonCount
            columns: labs.columns
            cellAspect: labs.cellAspect
        }
        errorName: "labsError"
        errorTitle: labs.errorTitle
        emptyName: "labsEmpty"
        emptyIcon: labs.emptyIcon
        emptyTitle: labs.emptyTitle
        emptyMessage: labs.emptyMessage
        emptyActionLabel: labs.emptyActionLabel
        emptyActionIcon: labs.emptyActionIcon
        onEmptyAction: labs.emptyAction()
        contentHeader: LabsSortBar {
            Layout.fillWidth: true
            screen: labs
        }
        // One column on a phone, a grid of two or three columns wider with 16 between cards.
        columns: labs.columns
        cellHeight: labs.cellAspect > 0 ? frame.cellWidth / labs.cellAspect : 240
        gridInset: 8
        contentName: "labsList"
        list.spacing: 16
        list.boundsBehavior: Flickable.StopAtBounds
        grid.boundsBehavior: Flickable.StopAtBounds

        delegate: ListRowCell {
            id: slot

            required property int index
            required property labCard row
            readonly property bool inGrid: labs.columns > 1

            width: slot.inGrid ? frame.cellWidth : frame.width
            rowHeight: slot.inGrid ? frame.cellHeight : card.implicitHeight
            loadingHeight: slot.inGrid ? frame.cellHeight : 96
            loading.objectName: "labsLoadingMore"
            loading.text: qsTr("Loading more labs...")
            loading.large: true

            LabCard {
                id: card

                objectName: "labCard"
                anchors.fill: parent
                anchors.margins: slot.inGrid ? 8 : 0
                model: slot.row
                onTapped: labs.openLab(slot.index)
            }
        }
    }
}
