import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The lab's availability as a slim card: a strip in the status colour at the left, then a
// spinner, the failure with "Retry", "No availability data", or the status title, when the lab
// is available again and why, with the settings button that opens the update dialog.
Rectangle {
    id: card

    required property string labId
    // Only the slim layout exists; the lab page sets it.
    property bool slim: true

    signal updated

    objectName: "LabAvailabilityCard"
    implicitHeight: Math.max(56, content.implicitHeight + 20)
    radius: 12
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.border
    clip: true

    LabAvailabilityCardState {
        id: availability

        view: card
        labId: card.labId
        Component.onCompleted: load()
        onUpdated: card.updated()
    }

    Rectangle {
        objectName: "availabilityStrip"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 4
        color: Theme.current.semantic(availability.stripTone)
    }

    Item {
        id: content

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        implicitHeight: lines.visible ? Math.max(lines.implicitHeight, 40) : 40

        ProgressSpinner {
            objectName: "availabilityLoading"
            anchors.centerIn: parent
            visible: availability.contentArea === ScreenState.Loading
            size: 20
        }

        RowLayout {
            objectName: "availabilityError"
            anchors.fill: parent
            visible: availability.contentArea === ScreenState.Error
            spacing: 8

            AppIcon {
                iconData: Icons.lucide("alert-circle")
                color: Theme.colors.error
                size: 18
            }
            Label {
                objectName: "availabilityErrorText"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: availability.errorMessage
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.current.font("bodyMedium")
                color: Theme.colors.textPrimary
            }
            AppTextButton {
                objectName: "availabilityRetry"
                text: qsTr("Retry")
                textColor: Theme.colors.primary
                onClicked: availability.reload()
            }
        }

        Label {
            objectName: "availabilityNoData"
            anchors.verticalCenter: parent.verticalCenter
            visible: availability.contentArea === ScreenState.Empty
            text: qsTr("No availability data")
            font: Theme.current.font("bodyMedium")
            color: Theme.text.textSecondary
        }

        RowLayout {
            anchors.fill: parent
            visible: availability.contentArea === ScreenState.Content
            spacing: 8

            ColumnLayout {
                id: lines

                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2

                Label {
                    objectName: "availabilityTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: availability.statusTitle
                    font: Theme.current.font("titleSmall")
                    color: Theme.current.textShade(Theme.current.semantic(availability.titleTone))
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "availabilityAgain"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    text: availability.availableAgainText
                    font: Theme.current.font("bodySmall")
                    color: Theme.text.textSecondary
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "availabilityReason"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    text: availability.reasonText
                    font: Theme.current.font("bodySmall")
                    color: Theme.text.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            AppIconButton {
                objectName: "availabilitySettings"
                Accessible.name: qsTr("Update availability")
                onClicked: availability.showUpdateDialog()

                contentItem: AppIcon {
                    iconData: Icons.lucide("settings")
                    color: Theme.text.textSecondary
                    size: 20
                }
            }
        }
    }
}
