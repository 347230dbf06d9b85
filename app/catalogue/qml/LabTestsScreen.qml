pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A lab's test catalogue: the search bar with the quick mapping menu and the filter button, the
// stats bar with its chips, then the skeleton, the error view, the empty state or the cards.
ShellPage {
    id: page

    required property string labId

    objectName: "LabTestsScreen"
    title: qsTr("Lab Tests")
    header: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        drawer: tests.wide ? null : drawer
        title: page.title
        actions: [
            AppTextButton {
                objectName: "labTestsBulkMapping"
                // In the bar's "More" menu on a narrow page.
                BarOverflow.inMenu: !tests.wide
                focusPolicy: Qt.TabFocus
                text: qsTr("Bulk Mapping")
                onClicked: tests.openBulkMapping()
            },
            AppBarRefreshButton {
                objectName: "labTestsRefresh"
                focusPolicy: Qt.TabFocus
                iconSize: 20
                onClicked: tests.reload()
            }
        ]
    }
    background: Rectangle {
        color: Theme.colors.background
    }

    LabTestsScreenState {
        id: tests

        view: page
        labId: page.labId
        media: page.media
        Component.onCompleted: start()
    }

    CustomDrawer {
        id: drawer

        available: !tests.wide
    }

    AppBusyIndicator {
        anchors.centerIn: parent
        visible: !tests.userKnown
        running: visible
    }

    ListScreenFrame {
        anchors.fill: parent
        anchors.margins: 16
        visible: tests.userKnown
        screen: tests
        searchName: "labTestSearch"
        searchClearName: "labTestSearchClear"
        searchHint: tests.searchHint
        barControls: [
            LabTestsQuickMapping {
                screen: tests
            },
            ListFilterButton {
                objectName: "labTestFilterButton"
                count: tests.appliedFilterCount
                showsLabel: tests.wide
                badgeName: "labTestFilterBadge"
                countName: "labTestFilterCount"
                onClicked: tests.openFilterModal()
            }
        ]
        header: LabTestsStatsBar {
            Layout.fillWidth: true
            screen: tests
        }
        skeleton: LabTestListSkeleton {
            width: parent.width
            count: tests.skeletonCount
            clip: true
        }
        errorName: "labTestsError"
        errorTitle: tests.errorTitle
        // With a search or a mapping filter the empty view offers to clear them.
        emptyName: tests.emptyOffersClear ? "labTestsEmptyFiltered" : "labTestsEmpty"
        emptyIcon: tests.emptyIcon
        emptyTitle: tests.emptyTitle
        emptyMessage: tests.emptyMessage
        emptyActionLabel: tests.emptyOffersClear ? qsTr("Clear filters") : ""
        emptyActionIcon: Icons.lucide("x")
        onEmptyAction: tests.clearSearchAndMapping()
        list.objectName: "labTestsList"
        list.spacing: 12

        delegate: ListRowCell {
            id: slot

            required property labTestCard row

            rowHeight: card.implicitHeight
            loading.objectName: "labTestsLoadingMore"
            loading.text: qsTr("Loading more tests...")
            loading.large: true
            loading.padding: 24

            LabTestCard {
                id: card

                objectName: "labTestCard"
                width: parent.width
                model: slot.row
                onTapped: tests.openTest(slot.row.testId)
                onToggled: tests.toggleMapping(slot.row.testId)
                onAddTapped: tests.openForm(slot.row.testId)
                onEditTapped: tests.openForm(slot.row.testId)
                onRemoveTapped: tests.deleteMapping(slot.row.testId)
            }
        }
    }
}
