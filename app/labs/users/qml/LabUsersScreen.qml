pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// A lab's staff: the search and filter bar with its badge, the total and "Clear filters", then
// the cards fifteen at a time (the next page near the end), the empty state or a spinner while
// the first page loads; "Add User" by capability. Pulling the list down or "Refresh" starts again.
ShellPage {
    id: page

    required property string labId

    objectName: "LabUsersScreen"
    title: qsTr("Lab Users")
    background: Rectangle {
        color: Theme.colors.background
    }
    header: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        drawer: users.wide ? null : drawer
        title: page.title
        actions: [
            AppBarRefreshButton {
                objectName: "usersRefresh"
                onClicked: users.reload()
            }
        ]
    }

    LabUsersScreenState {
        id: users

        labId: page.labId
        view: page
        media: page.media
        Component.onCompleted: start(Router.currentQuery)
    }

    CustomDrawer {
        id: drawer

        available: !users.wide
    }

    ProgressSpinner {
        anchors.centerIn: parent
        visible: !users.signedIn
    }

    ListScreenFrame {
        anchors.fill: parent
        anchors.margins: users.listSpacing
        visible: users.signedIn
        screen: users
        searchName: "userSearch"
        searchClearName: "userSearchClear"
        searchHint: users.searchHint
        barControls: ListFilterButton {
            objectName: "userFilterButton"
            count: users.appliedFilterCount
            showsLabel: users.wide
            badgeName: "userFilterBadge"
            badgeOverhang: 4
            onClicked: users.openFilterModal()
        }
        header: ListTotalBar {
            Layout.fillWidth: true
            icon: Icons.lucide("users")
            totalName: "usersTotal"
            text: users.totalText
            counted: users.counted
            showsClear: users.showsClearFilters
            clearName: "usersClearFilters"
            onClear: users.clearFilters()
        }
        skeleton: Item {
            anchors.fill: parent

            ProgressSpinner {
                anchors.centerIn: parent
            }
        }
        errorName: "usersError"
        errorTitle: users.errorTitle
        emptyName: "usersEmpty"
        emptyIcon: Icons.lucide("users")
        emptyTitle: users.emptyTitle
        emptyMessage: users.emptyMessage
        emptyActionLabel: users.emptyActionLabel
        emptyActionIcon: Icons.lucide(users.emptyActionIcon)
        onEmptyAction: users.emptyAction()
        list.objectName: "usersList"
        list.boundsBehavior: Flickable.DragOverBounds
        list.bottomMargin: addUser.visible ? addUser.height + 16 : 0

        delegate: ListRowCell {
            id: slot

            required property int index
            required property userCard row

            rowHeight: card.implicitHeight + 12
            loading.objectName: "usersLoadingMore"
            loading.text: qsTr("Loading more users...")

            UserCard {
                id: card

                objectName: "userCard"
                y: 6
                x: users.wide ? 16 : 12
                width: parent.width - 2 * x
                model: slot.row
                wide: users.wide
                onEditRequested: users.openUserForm(slot.index)
                onDeleteRequested: users.confirmDelete(slot.index)
            }
        }

        overlay: RoundButton {
            id: addUser

            objectName: "addUser"
            Accessible.name: qsTr("Add user")
            // Floats over the list, which leaves room below its last card to scroll clear of it.
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            visible: users.canCreate
            radius: 16
            highlighted: true
            // The accent's shade that its white label reads on.
            Material.accent: Theme.current.fill(Theme.colors.accent)
            padding: 16
            onClicked: users.openUserForm(-1)

            contentItem: RowLayout {
                spacing: 8

                AppIcon {
                    iconData: Icons.lucide("user-plus")
                    color: "white"
                    size: 18
                }
                Label {
                    text: qsTr("Add User")
                    color: "white"
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
