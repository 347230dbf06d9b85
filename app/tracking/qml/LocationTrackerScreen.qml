import QtQuick
import QtQuick.Controls
import Halvo

// The live tracker ("/track/:userId/:entity/:entityId"): a spinner until the agent's first
// position is known, then the map fading in with the arrival card over its top left and the
// journey card along its bottom. In full screen the bar is hidden and its back button and toggle
// float at the map's top right.
ShellPage {
    id: page

    required property string userId
    required property string entity
    required property string entityId

    objectName: "LocationTrackerScreen"
    title: qsTr("Track Location")

    background: Rectangle {
        color: Theme.colors.background
    }

    header: TrackerAppBar {
        objectName: "trackerAppBar"
        visible: !screenState.isFullScreen
        height: visible ? implicitHeight : 0
        title: page.title
        toggleTooltip: screenState.fullScreenTooltip
        onToggleRequested: screenState.toggleFullScreen()
    }

    LocationTrackerScreenState {
        id: screenState

        userId: page.userId
        entity: page.entity
        entityId: page.entityId
        Component.onCompleted: start()
    }

    Column {
        objectName: "trackerLoading"
        anchors.centerIn: parent
        visible: !screenState.hasLocation
        spacing: 16

        ProgressSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 36
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Loading location...")
            color: Theme.text.textSecondary
            font.pixelSize: 15
        }
    }

    Item {
        id: mapArea

        objectName: "trackerMapArea"
        anchors.fill: parent
        visible: screenState.hasLocation
        opacity: 0
        onVisibleChanged: {
            if (visible)
                fadeIn.start();
        }

        NumberAnimation {
            id: fadeIn

            target: mapArea
            property: "opacity"
            from: 0
            to: 1
            duration: screenState.fadeDuration
            easing.type: Easing.InQuad
        }

        Loader {
            id: mapLoader

            objectName: "trackerMapLoader"
            anchors.fill: parent
            // The web engine starts only once there is a position to show.
            active: screenState.hasLocation
            // qmllint disable unqualified
            sourceComponent: EmbeddedMapTracker {
                objectName: "trackerMap"
                apiKey: screenState.apiKey
                mapId: screenState.mapId
                currentLocation: screenState.mapLocation
                destination: screenState.mapDestination
            }
            // qmllint enable unqualified
        }

        TrackerInfoCard {
            x: 16
            y: 16
            visible: screenState.showInfoCard
            cardColor: screenState.journeyCardColor
            durationText: screenState.durationText
            distanceText: screenState.distanceText
            hasDistance: screenState.hasDistance
        }

        // In full screen the bar's back button and toggle float at the map's top right, clear of
        // the arrival card.
        Row {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 16
            visible: screenState.isFullScreen
            spacing: 8

            AppIconButton {
                objectName: "trackerFloatingBack"
                visible: Router.canPop
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Back")
                onClicked: Router.pop()
                background: Rectangle {
                    radius: 22
                    color: screenState.journeyCardColor
                    border.color: Theme.colors.border
                }

                contentItem: AppIcon {
                    iconData: Icons.lucide("arrow-left")
                    color: Theme.colors.textPrimary
                    size: 22
                }
            }

            TrackerFullScreenToggle {
                objectName: "trackerFloatingToggle"
                fullScreen: true
                tooltip: screenState.fullScreenTooltip
                glyphColor: Theme.colors.textPrimary
                onToggled: screenState.toggleFullScreen()
                background: Rectangle {
                    radius: 22
                    color: screenState.journeyCardColor
                    border.color: Theme.colors.border
                }
            }
        }

        TrackerJourneyCard {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            color: screenState.journeyCardColor
            currentText: screenState.currentText
            destinationText: screenState.destinationText
            hasDestination: screenState.hasDestination
        }
    }
}
