import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Step 3: the lab's position, picked on the map; without one, a banner asks for it.
LabFormStepPage {
    id: step

    LabFormSectionHeader {
        Layout.fillWidth: true
        icon: "map-pin"
        accent: step.formState.locationAccent
        title: qsTr("Location")
        subtitle: qsTr("Set the laboratory's location on map")
    }

    Rectangle {
        objectName: "locationBox"
        Layout.fillWidth: true
        implicitHeight: 200
        radius: 12
        color: Theme.colors.card
        border.width: 1
        border.color: Qt.alpha(Theme.colors.border, 0.6)

        ColumnLayout {
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 6

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                iconData: Icons.lucide("map-pin")
                size: 40
                color: Theme.colors.primary
            }

            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: step.formState.hasLocation ? qsTr("Location Selected") : qsTr("Pick Location")
                color: Theme.colors.textPrimary
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }

            Label {
                objectName: "locationText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: step.formState.hasLocation ? step.formState.locationText : qsTr("Tap to select on map")
                color: Theme.text.textSecondary
                font.pixelSize: 13
                wrapMode: Text.WordWrap
            }
        }

        TapArea {
            objectName: "pickLocation"
            anchors.fill: parent
            radius: 12
            enabled: !step.formState.hasLocation
            name: qsTr("Pick Location")
            onActivated: step.formState.pickLocation()
        }
    }

    Rectangle {
        objectName: "locationRequired"
        Layout.fillWidth: true
        visible: !step.formState.hasLocation
        implicitHeight: bannerRow.implicitHeight + 20
        radius: 10
        color: Qt.alpha(Theme.colors.error, 0.1)
        border.width: 1
        border.color: Qt.alpha(Theme.colors.error, 0.4)

        RowLayout {
            id: bannerRow

            anchors.fill: parent
            anchors.margins: 10
            spacing: 8

            AppIcon {
                iconData: Icons.lucide("alert-circle")
                size: 18
                color: Theme.colors.error
            }

            Label {
                Layout.fillWidth: true
                text: qsTr("Location is required. Please select location using the location picker")
                color: Theme.text.error
                font.pixelSize: 13
                wrapMode: Text.WordWrap
            }
        }
    }

    AppIconTextButton {
        objectName: "changeLocation"
        Layout.fillWidth: true
        visible: step.formState.hasLocation
        iconData: Icons.lucide("map-pin")
        text: qsTr("Change Location")
        textColor: Theme.colors.primary
        borderColor: Theme.colors.border
        onClicked: step.formState.pickLocation()
    }
}
