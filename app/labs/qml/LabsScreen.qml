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
        windowWidth: page.Window.width
        Component.onCompleted: start()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        LabsSearchBar {
            Layout.fillWidth: true
            screen: labs
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LabsPlaceholders {
                anchors.fill: parent
                visible: labs.contentArea === ScreenState.Loading
                count: labs.skeletonCount
                columns: labs.columns
                cellAspect: labs.cellAspect
            }

            ErrorState {
                objectName: "labsError"
                anchors.fill: parent
                visible: labs.contentArea === ScreenState.Error
                title: labs.errorTitle
                error: labs.errorMessage
                onRetry: labs.reload()
            }

            EmptyState {
                objectName: "labsEmpty"
                anchors.fill: parent
                visible: labs.contentArea === ScreenState.Empty
                icon: labs.emptyIcon
                title: labs.emptyTitle
                message: labs.emptyMessage
                actionLabel: labs.emptyActionLabel
                actionIcon: labs.emptyActionIcon
                onAction: labs.emptyAction()
            }

            LabsList {
                id: list

                objectName: "labsList"
                anchors.fill: parent
                visible: labs.contentArea === ScreenState.Content
                screen: labs
            }
        }
    }
}
