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
                visible: tests.wide
                focusPolicy: Qt.NoFocus
                text: qsTr("Bulk Mapping")
                onClicked: tests.openBulkMapping()
            },
            ToolButton {
                objectName: "labTestsRefresh"
                focusPolicy: Qt.NoFocus
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                onClicked: tests.reload()

                contentItem: AppIcon {
                    iconData: Icons.lucide("refresh-cw")
                    color: Theme.colors.textPrimary
                    size: 20
                }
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
        windowWidth: page.Window.width
        Component.onCompleted: start()
    }

    CustomDrawer {
        id: drawer

        available: !tests.wide
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !tests.userKnown
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        visible: tests.userKnown

        LabTestsSearchBar {
            Layout.fillWidth: true
            screen: tests
        }

        LabTestsStatsBar {
            Layout.fillWidth: true
            screen: tests
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Made while it shows, gone once the rows are in.
            Loader {
                width: parent.width
                active: tests.contentArea === ScreenState.Loading
                sourceComponent: LabTestListSkeleton {
                    count: tests.skeletonCount // qmllint disable unqualified
                    clip: true
                }
            }

            ErrorState {
                objectName: "labTestsError"
                anchors.fill: parent
                visible: tests.contentArea === ScreenState.Error
                title: tests.errorTitle
                error: tests.errorMessage
                onRetry: tests.reload()
            }

            EmptyState {
                objectName: "labTestsEmpty"
                anchors.fill: parent
                visible: tests.contentArea === ScreenState.Empty && !tests.emptyOffersClear
                icon: tests.emptyIcon
                title: tests.emptyTitle
                message: tests.emptyMessage
            }

            EmptyState {
                objectName: "labTestsEmptyFiltered"
                anchors.fill: parent
                visible: tests.contentArea === ScreenState.Empty && tests.emptyOffersClear
                icon: tests.emptyIcon
                title: tests.emptyTitle
                message: tests.emptyMessage
                actionLabel: qsTr("Clear filters")
                actionIcon: Icons.lucide("x")
                onAction: tests.clearSearchAndMapping()
            }

            LabTestsList {
                objectName: "labTestsList"
                anchors.fill: parent
                visible: tests.contentArea === ScreenState.Content
                screen: tests
            }
        }
    }
}
