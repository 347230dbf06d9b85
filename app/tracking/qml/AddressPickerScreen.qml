import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The address picker, pushed as a page without a route: the search bar, the map with its locate
// button and the confirm footer, fading in when first shown. While a position or a chosen place
// is fetched a spinner stands in for all of it (the map is made anew afterwards). It closes with
// {"latitude", "longitude"} on "Confirm Location", with nothing on back.
ShellPage {
    id: page

    // Numbers, or none.
    property var initialLatitude: null
    property var initialLongitude: null

    objectName: "AddressPickerScreen"
    title: screenState.title

    background: Rectangle {
        color: Theme.colors.background
    }

    header: AddressPickerAppBar {
        objectName: "pickerAppBar"
        title: page.title
    }

    AddressPickerScreenState {
        id: screenState

        objectName: "addressPickerState"
        initialLatitude: page.initialLatitude
        initialLongitude: page.initialLongitude
        view: page
        Component.onCompleted: {
            start();
            fadeIn.start();
        }
    }

    Column {
        objectName: "pickerLoading"
        anchors.centerIn: parent
        visible: screenState.isLoading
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

    ColumnLayout {
        id: content

        objectName: "pickerContent"
        anchors.fill: parent
        visible: !screenState.isLoading
        opacity: 0
        spacing: 0

        NumberAnimation {
            id: fadeIn

            target: content
            property: "opacity"
            from: 0
            to: 1
            duration: screenState.fadeDuration
            easing.type: Easing.InQuad
        }

        AddressSearchBar {
            objectName: "pickerSearchBar"
            Layout.fillWidth: true
            z: 2
            pickerState: screenState
        }

        Item {
            objectName: "pickerMapArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Loader {
                anchors.fill: parent
                // Made anew after each load; the web engine starts only with the map.
                active: !screenState.isLoading
                // qmllint disable unqualified
                sourceComponent: EmbeddedMapPicker {
                    objectName: "pickerMap"
                    apiKey: screenState.apiKey
                    mapId: screenState.mapId
                    latitude: screenState.latitude
                    longitude: screenState.longitude
                    onLocationSelected: (latitude, longitude) => screenState.updateLocation(latitude, longitude)
                }
                // qmllint enable unqualified
            }

            RoundButton {
                objectName: "pickerLocate"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 60
                anchors.rightMargin: 16
                radius: 10
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Use my location")
                Accessible.name: qsTr("Use my location")
                onClicked: screenState.locateDevice()

                contentItem: AppIcon {
                    iconData: Icons.lucide("navigation")
                    color: Theme.colors.primary
                    size: 20
                }
                background: Rectangle {
                    radius: 10
                    color: screenState.footerColor
                    border.color: Theme.colors.border
                }
            }
        }

        AddressConfirmFooter {
            Layout.fillWidth: true
            color: screenState.footerColor
            addressText: screenState.addressText
            onConfirmRequested: screenState.confirmSelection()
        }
    }
}
