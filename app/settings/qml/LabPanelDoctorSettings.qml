pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The Panel Doctors panel: the search field and "Add Doctor" above; the doctors' cards, the
// loading line or the empty state below; a dimmed band with a spinner while a save or delete runs.
Item {
    id: panel

    required property string labId

    objectName: "LabPanelDoctorSettings"

    LabPanelDoctorSettingsState {
        id: doctors

        view: panel
        labId: panel.labId
        Component.onCompleted: start()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12

            TextField {
                id: search

                objectName: "doctorSearch"
                Accessible.name: placeholderText
                Layout.fillWidth: true
                placeholderText: qsTr("Search doctors by name...")
                placeholderTextColor: Theme.text.textHint
                text: doctors.searchQuery
                font: Theme.current.font("bodyLarge")
                leftPadding: 40
                rightPadding: clearButton.visible ? 44 : 12
                onTextEdited: doctors.searchEdited(text)

                AppIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    iconData: Icons.lucideGlyph(0xE151)
                    size: 20
                    color: Theme.text.textSecondary
                }
                AppIconButton {
                    id: clearButton

                    objectName: "doctorSearchClear"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: doctors.searchQuery.length > 0
                    focusPolicy: Qt.TabFocus
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Clear search")
                    onClicked: doctors.clearSearch()

                    contentItem: AppIcon {
                        iconData: Icons.lucideGlyph(0xE1B2)
                        color: Theme.text.textSecondary
                        size: 18
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                AppIcon {
                    iconData: Icons.lucideGlyph(0xE0F9)
                    color: Theme.colors.primary
                    size: 20
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Add doctors to your lab panel for referral purpose.")
                    font: Theme.current.font("bodyMedium")
                    color: Theme.text.textSecondary
                    wrapMode: Text.WordWrap
                }
                AppIconTextButton {
                    objectName: "doctorAdd"
                    text: qsTr("Add Doctor")
                    iconData: Icons.lucideGlyph(0xE13D)
                    fillColor: Theme.colors.primary
                    textColor: "white"
                    onClicked: doctors.showAddEditDialog(-1)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "doctorsLoading"
                anchors.centerIn: parent
                visible: doctors.isLoading
                spacing: 12

                ProgressSpinner {
                    Layout.alignment: Qt.AlignHCenter
                    size: 32
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Loading panel doctors...")
                    font: Theme.current.font("bodyMedium")
                    color: Theme.text.textSecondary
                }
            }

            ErrorState {
                objectName: "doctorsFailed"
                anchors.fill: parent
                visible: doctors.contentArea === ScreenState.Error
                title: doctors.failedText
                error: doctors.loadError
                onRetry: doctors.retry()
            }

            ColumnLayout {
                objectName: "doctorsEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: doctors.contentArea === ScreenState.Empty
                spacing: 8

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconData: Icons.lucideGlyph(0xE1A4)
                    color: Qt.alpha(Theme.colors.textSecondary, 0.6)
                    size: 56
                }
                Label {
                    objectName: "doctorsEmptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: doctors.emptyTitle
                    font: Theme.current.font("titleMedium")
                    color: Theme.text.textSecondary
                    wrapMode: Text.WordWrap
                }
                Label {
                    objectName: "doctorsEmptyHint"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: doctors.emptyHint.length > 0
                    textFormat: Text.PlainText
                    text: doctors.emptyHint
                    font: Theme.current.font("bodySmall")
                    color: Theme.text.textSecondary
                    wrapMode: Text.WordWrap
                }
            }

            ListView {
                id: list

                objectName: "doctorList"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                visible: doctors.contentArea === ScreenState.Content
                clip: true
                spacing: 12
                bottomMargin: 16
                boundsBehavior: Flickable.StopAtBounds
                model: doctors.cards

                ScrollBar.vertical: ScrollBar {}

                delegate: LabPanelDoctorCard {
                    required property panelDoctorCard modelData

                    width: list.width
                    card: modelData
                    onEditRequested: doctors.showAddEditDialog(modelData.row)
                    onDeleteRequested: doctors.showDeleteConfirmation(modelData.row)
                }
            }
        }
    }

    // While a save or delete runs: a dimmed band along the bottom with a spinner on a small card.
    Rectangle {
        objectName: "doctorsSaving"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 72
        visible: doctors.busy
        color: Qt.alpha("black", 0.3)

        Rectangle {
            anchors.centerIn: parent
            width: 56
            height: 56
            radius: 12
            color: Theme.colors.surface

            ProgressSpinner {
                anchors.centerIn: parent
                size: 28
            }
        }
    }
}
