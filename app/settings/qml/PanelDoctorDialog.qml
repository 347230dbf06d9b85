pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The Panel Doctors panel's add and edit dialog: the title, the name, speciality and address
// inputs bound to the panel's state, "Cancel" and "Add Doctor" or "Update". The state closes it
// once a save succeeds (a failed one leaves it open with the values); Escape, a press outside and
// "Cancel" close it without saving.
Item {
    id: host

    required property PresentationRequest request
    readonly property var content: request.contentProperties
    readonly property LabPanelDoctorSettingsState panel: content.panel

    AppDialog {
        id: dialog

        objectName: "panelDoctorDialog"
        title: host.panel?.isEditingDoctor ? qsTr("Edit Panel Doctor") : qsTr("Add Panel Doctor")
        parent: Overlay.overlay
        width: Math.min(480, parent ? parent.width - 48 : 480)
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        header: Item {
            implicitHeight: titleRow.implicitHeight + 24

            RowLayout {
                id: titleRow

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                spacing: 10

                AppIcon {
                    iconData: Icons.lucideGlyph(host.panel?.isEditingDoctor ? 0xE342 : 0xE1A2)
                    color: Theme.colors.primary
                    size: 24
                }
                Label {
                    objectName: "panelDoctorDialogTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: dialog.title
                    font: Theme.current.font("titleLarge")
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
            }
        }

        contentItem: ColumnLayout { // qmllint disable deferred-property-id
            spacing: 16

            SettingsTextField {
                id: nameField

                objectName: "doctorName"
                Layout.fillWidth: true
                label: qsTr("Doctor Name *")
                hint: qsTr("Enter doctor's full name")
                icon: Icons.lucideGlyph(0xE19F)
                hasIcon: true
                text: host.panel?.nameText ?? ""
                onEdited: value => host.panel.nameText = value
                onAccepted: host.panel.saveDoctor()
            }
            SettingsTextField {
                objectName: "doctorSpeciality"
                Layout.fillWidth: true
                label: qsTr("Speciality")
                hint: qsTr("e.g., Cardiologist, Dermatologist")
                icon: Icons.lucideGlyph(0xE2F1)
                hasIcon: true
                text: host.panel?.specialityText ?? ""
                onEdited: value => host.panel.specialityText = value
                onAccepted: host.panel.saveDoctor()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Label {
                    text: qsTr("Address")
                    font: Theme.current.font("labelLarge")
                    color: Theme.text.textSecondary
                }
                TextArea {
                    id: addressInput

                    objectName: "doctorAddressInput"
                    Accessible.name: placeholderText
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(implicitHeight, 2 * font.pixelSize * 1.5 + topPadding + bottomPadding)
                    placeholderText: qsTr("Enter clinic/hospital address")
                    placeholderTextColor: Theme.text.textHint
                    text: host.panel?.addressText ?? ""
                    font: Theme.current.font("bodyLarge")
                    wrapMode: TextEdit.Wrap
                    leftPadding: 40
                    onTextChanged: {
                        if (host.panel && text !== host.panel.addressText)
                            host.panel.addressText = text;
                    }
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: cancelButton

                    AppIcon {
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.top: parent.top
                        anchors.topMargin: addressInput.topPadding
                        iconData: Icons.lucideGlyph(0xE111)
                        size: 20
                        color: Theme.text.textSecondary
                    }
                }
            }
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                id: cancelButton

                objectName: "panelDoctorCancel"
                text: qsTr("Cancel")
                textColor: Theme.text.textSecondary
                onClicked: host.request.answer(false)
            }
            AppFilledButton {
                objectName: "panelDoctorSave"
                text: host.panel?.isEditingDoctor ? qsTr("Update") : qsTr("Add Doctor")
                fillColor: Theme.colors.primary
                onClicked: host.panel.saveDoctor()
            }
        }

        onOpened: nameField.input.forceActiveFocus()
        onClosed: host.request.finish()
        Component.onCompleted: open()
    }

    Connections {
        target: host.request

        function onCloseRequested() {
            dialog.close();
        }
    }
}
