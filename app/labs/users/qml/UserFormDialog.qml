pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Halvo

// The staff account form in its dialog: the gradient header with the title (and in edit mode the
// user's name), the fields, the role chips, the passwords with "Generate Password", then "Cancel"
// and the submit button. 500 wide above 600, at most 700 high; a tap outside closes it.
Item {
    id: host

    required property PresentationRequest request
    readonly property var content: request.contentProperties
    readonly property UserFormState form: content.form

    Popup {
        id: dialog

        objectName: "userFormDialog"
        PopupTitle.text: host.form.title
        parent: Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        width: parent && parent.width > 600 ? 500 : (parent ? parent.width - 16 : 500)
        height: Math.min(700, implicitContentHeight, parent ? parent.height - 32 : 700)
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.foreground: Theme.colors.textPrimary
        Material.accent: Theme.colors.primary

        Overlay.modal: Rectangle {
            color: Theme.components.dialogBarrier
        }

        background: Rectangle {
            color: Theme.components.dialogBackground
            radius: 20
            layer.enabled: true
            layer.effect: ElevationEffect {
                elevation: 8
            }
        }

        OpacityAnimator on opacity {
            from: 0
            to: 1
            duration: 300
            easing.type: Easing.InQuad
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            DiagonalGradient {
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                radius: 20
                bottomRadius: 0
                begin: Theme.colors.primary
                end: Theme.colors.secondary

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 8
                    spacing: 12

                    AppIcon {
                        iconData: Icons.lucide(host.form.headerIcon)
                        color: "white"
                        size: 24
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            objectName: "userFormTitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: host.form.title
                            color: "white"
                            font: Theme.current.font("titleLarge")
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: host.form.editing
                            textFormat: Text.PlainText
                            text: host.form.identifier
                            color: "white"
                            elide: Text.ElideRight
                            font.pixelSize: 13
                        }
                    }
                    AppIconButton {
                        objectName: "userFormClose"
                        Accessible.name: qsTr("Close")
                        onClicked: host.request.answer(undefined)

                        contentItem: AppIcon {
                            iconData: Icons.lucide("x")
                            color: "white"
                            size: 20
                        }
                    }
                }
            }

            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: fields.implicitHeight + 32
                contentWidth: availableWidth
                clip: true

                ColumnLayout {
                    id: fields

                    x: 20
                    y: 16
                    width: parent.width - 40
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        CustomTextFormField {
                            objectName: "userFirstName"
                            Layout.fillWidth: true
                            label: qsTr("First Name")
                            isRequired: true
                            prefixIcon: Icons.lucide("user")
                            text: host.form.firstName
                            errorText: host.form.firstNameError
                            input.onTextEdited: host.form.firstName = input.text
                        }
                        CustomTextFormField {
                            objectName: "userLastName"
                            Layout.fillWidth: true
                            label: qsTr("Last Name")
                            prefixIcon: Icons.lucide("user")
                            text: host.form.lastName
                            input.onTextEdited: host.form.lastName = input.text
                        }
                    }
                    CustomTextFormField {
                        objectName: "userEmail"
                        Layout.fillWidth: true
                        label: qsTr("Email")
                        keyboardType: "emailAddress"
                        prefixIcon: Icons.lucide("mail")
                        text: host.form.email
                        errorText: host.form.emailError
                        input.onTextEdited: host.form.email = input.text
                    }
                    CustomTextFormField {
                        objectName: "userPhone"
                        Layout.fillWidth: true
                        label: qsTr("Phone")
                        isRequired: true
                        keyboardType: "phone"
                        prefixIcon: Icons.lucide("phone")
                        text: host.form.phone
                        errorText: host.form.phoneError
                        input.onTextEdited: host.form.phone = input.text
                    }

                    RowLayout {
                        spacing: 8

                        AppIcon {
                            iconData: Icons.lucide("shield")
                            color: Theme.colors.primary
                            size: 16
                        }
                        Label {
                            text: qsTr("Roles *")
                            font.weight: Font.DemiBold
                            color: Theme.colors.textPrimary
                        }
                    }
                    Label {
                        objectName: "userNoRoles"
                        visible: !host.form.hasRoleOptions
                        text: qsTr("No roles available")
                        color: Theme.text.error
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8

                        Repeater {
                            model: host.form.roleChips

                            delegate: Button {
                                id: chip

                                required property filterChoice modelData

                                objectName: "role:" + modelData.value
                                text: (modelData.selected ? "✓ " : "") + modelData.label
                                checkable: true
                                checked: modelData.selected
                                flat: !modelData.selected
                                highlighted: modelData.selected
                                // A chosen role is filled in the primary's shade that its white
                                // label reads on (the toolkit would lighten a checked fill).
                                Material.background: modelData.selected ? Theme.current.fill(Theme.colors.primary) : "transparent"
                                onClicked: host.form.toggleRole(modelData.value)
                            }
                        }
                    }
                    Label {
                        visible: host.form.roleError
                        text: qsTr("Select at least one role")
                        color: Theme.text.error
                        font.pixelSize: 12
                    }

                    CustomTextFormField {
                        objectName: "userPassword"
                        Layout.fillWidth: true
                        label: qsTr("Password")
                        isRequired: host.form.passwordRequired
                        obscureText: host.form.passwordHidden
                        prefixIcon: Icons.lucide("lock")
                        suffixIcon: Icons.lucide(host.form.passwordToggleIcon)
                        hasSuffixIcon: true
                        text: host.form.password
                        errorText: host.form.passwordError
                        input.onTextEdited: host.form.password = input.text
                        onSuffixIconPressed: host.form.togglePasswordHidden()
                    }
                    AppIconTextButton {
                        objectName: "generatePassword"
                        Layout.alignment: Qt.AlignRight
                        iconData: Icons.lucide("refresh-cw")
                        text: qsTr("Generate Password")
                        onClicked: host.form.fillGeneratedPassword()
                    }
                    CustomTextFormField {
                        objectName: "userConfirmPassword"
                        Layout.fillWidth: true
                        label: qsTr("Confirm Password")
                        isRequired: host.form.passwordRequired
                        obscureText: host.form.confirmPasswordHidden
                        prefixIcon: Icons.lucide("lock")
                        suffixIcon: Icons.lucide(host.form.confirmPasswordToggleIcon)
                        hasSuffixIcon: true
                        text: host.form.confirmPassword
                        errorText: host.form.confirmPasswordError
                        input.onTextEdited: host.form.confirmPassword = input.text
                        onSuffixIconPressed: host.form.toggleConfirmPasswordHidden()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 8

                Item {
                    Layout.fillWidth: true
                }
                AppTextButton {
                    objectName: "userFormCancel"
                    text: qsTr("Cancel")
                    textColor: Theme.text.textSecondary
                    onClicked: host.request.answer(undefined)
                }
                AppFilledButton {
                    objectName: "userFormSubmit"
                    fillColor: Theme.colors.primary
                    enabled: !host.form.busy
                    text: host.form.busy ? "" : host.form.submitLabel
                    onClicked: host.form.submitForm()

                    AppBusyIndicator {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        visible: host.form.busy
                        running: visible
                        Material.accent: "white"
                    }
                }
            }
        }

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
