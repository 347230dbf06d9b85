pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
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
            ToolButton {
                objectName: "usersRefresh"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                onClicked: users.reload()

                contentItem: AppIcon {
                    iconData: Icons.lucide("refresh-cw")
                    color: Theme.colors.textPrimary
                    size: 18
                }
            }
        ]
    }

    LabUsersScreenState {
        id: users

        labId: page.labId
        view: page
        windowWidth: page.Window.width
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

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: users.listSpacing
        visible: users.signedIn
        spacing: 12

        LabUsersSearchBar {
            Layout.fillWidth: true
            screen: users
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                implicitWidth: totalRow.implicitWidth + 20
                implicitHeight: 28
                radius: 14
                color: Qt.alpha(Theme.colors.primary, 0.1)

                RowLayout {
                    id: totalRow

                    anchors.centerIn: parent
                    spacing: 6

                    AppIcon {
                        iconData: Icons.lucide("users")
                        color: Theme.colors.primary
                        size: 13
                    }
                    Label {
                        objectName: "usersTotal"
                        textFormat: Text.PlainText
                        text: users.totalText
                        color: Theme.text.primary
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            AppIconTextButton {
                objectName: "usersClearFilters"
                visible: users.showsClearFilters
                iconData: Icons.lucide("x")
                text: qsTr("Clear filters")
                textColor: Theme.colors.error
                onClicked: users.clearFilters()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ProgressSpinner {
                anchors.centerIn: parent
                visible: users.contentArea === ScreenState.Loading
            }

            ErrorState {
                objectName: "usersError"
                anchors.fill: parent
                visible: users.contentArea === ScreenState.Error
                title: users.errorTitle
                error: users.errorMessage
                onRetry: users.reload()
            }

            EmptyState {
                objectName: "usersEmpty"
                anchors.fill: parent
                visible: users.contentArea === ScreenState.Empty
                icon: Icons.lucide("users")
                title: users.emptyTitle
                message: users.emptyMessage
                actionLabel: users.emptyActionLabel
                actionIcon: Icons.lucide(users.emptyActionIcon)
                onAction: users.emptyAction()
            }

            PullToRefresh {
                id: pull

                anchors.fill: parent
                visible: users.contentArea === ScreenState.Content
                flickable: list
                onRefresh: users.reload()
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

                    target: pull
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 300
                    easing.type: Easing.InQuad
                }

                ListView {
                    id: list

                    objectName: "usersList"
                    anchors.fill: parent
                    clip: true
                    spacing: 0
                    model: users.rows
                    boundsBehavior: Flickable.DragOverBounds
                    bottomMargin: addUser.visible ? addUser.height + 16 : 0
                    ScrollBar.vertical: ScrollBar {
                    }
                    onContentYChanged: users._onScroll(contentY - originY, contentHeight - height)

                    delegate: Item {
                        id: slot

                        required property int index
                        required property userCard row
                        required property bool loadingCell

                        width: list.width
                        height: loadingCell ? more.implicitHeight + 16 : card.implicitHeight + 12

                        UserCard {
                            id: card

                            objectName: "userCard"
                            visible: !slot.loadingCell
                            y: 6
                            x: users.wide ? 16 : 12
                            width: parent.width - 2 * x
                            model: slot.row
                            wide: users.wide
                            onEditRequested: users._openUserForm(slot.index)
                            onDeleteRequested: users.confirmDelete(slot.index)
                        }
                        ColumnLayout {
                            id: more

                            objectName: "usersLoadingMore"
                            anchors.centerIn: parent
                            visible: slot.loadingCell
                            spacing: 6

                            ProgressSpinner {
                                Layout.alignment: Qt.AlignHCenter
                                size: 18
                            }
                            Label {
                                text: qsTr("Loading more users...")
                                color: Theme.colors.textSecondary
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }

            RoundButton {
                id: addUser

                objectName: "addUser"
                // Floats over the list, which leaves room below its last card to scroll clear of it.
                z: 1
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                visible: users.canCreate
                radius: 16
                highlighted: true
                padding: 16
                onClicked: users._openUserForm(-1)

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
}
