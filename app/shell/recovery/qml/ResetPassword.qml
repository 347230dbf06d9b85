import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The new-password form in its card: the rule's hint, "New Password" and "Confirm Password" with
// their own visibility toggles, the error box and "Reset Password" with its spinner. Without a
// `userId` it changes the signed-in user's password. `passwordUpdated` follows the server's yes.
Pane {
    id: card

    property string userId

    signal passwordUpdated

    objectName: "resetPassword"
    padding: 24
    Material.elevation: Theme.dark ? 0 : 4

    background: Rectangle {
        radius: 24
        color: Theme.dark ? Theme.colors.surface : "white"
        border.color: Theme.dark ? Theme.colors.border : "transparent"
    }

    ResetPasswordState {
        id: form

        userId: card.userId
        view: card
        onPasswordUpdated: card.passwordUpdated()
    }

    OpacityAnimator on opacity {
        from: 0
        to: 1
        duration: 500
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Rectangle {
            objectName: "passwordHint"
            Layout.fillWidth: true
            implicitHeight: hintRow.implicitHeight + 24
            radius: 12
            color: Qt.alpha(Theme.colors.primary, 0.08)
            border.color: Qt.alpha(Theme.colors.primary, 0.2)

            RowLayout {
                id: hintRow

                anchors.fill: parent
                anchors.margins: 12
                spacing: 10

                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    iconData: Icons.lucide("info")
                    color: Theme.colors.primary
                    size: 20
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: form.hint
                    wrapMode: Text.WordWrap
                    color: Theme.text.textSecondary
                    font: Theme.current.font("bodySmall")
                }
            }
        }
        CustomTextFormField {
            id: password

            objectName: "newPassword"
            Layout.fillWidth: true
            label: form.passwordLabel
            isRequired: true
            obscureText: form.passwordHidden
            prefixIcon: Icons.lucide("lock")
            suffixIcon: Icons.lucide(form.passwordToggleIcon)
            hasSuffixIcon: true
            errorText: form.passwordError
            onTextChanged: form.password = text
            onSuffixIconPressed: form.togglePasswordHidden()
            Component.onCompleted: input.forceActiveFocus()
            input.onAccepted: confirmation.input.forceActiveFocus()
        }
        CustomTextFormField {
            id: confirmation

            objectName: "confirmPassword"
            Layout.fillWidth: true
            label: form.confirmationLabel
            isRequired: true
            obscureText: form.confirmationHidden
            prefixIcon: Icons.lucide("lock")
            suffixIcon: Icons.lucide(form.confirmationToggleIcon)
            hasSuffixIcon: true
            errorText: form.confirmationError
            onTextChanged: form.confirmation = text
            onSuffixIconPressed: form.toggleConfirmationHidden()
            input.onAccepted: form.submit()
        }
        FormErrorBox {
            Layout.fillWidth: true
            text: form.errorText
        }
        AppFilledButton {
            objectName: "resetPasswordButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            enabled: !form.loading
            fillColor: Theme.colors.primary
            text: form.loading ? "" : qsTr("Reset Password")
            font.bold: true
            font.capitalization: Font.MixedCase
            onClicked: form.submit()

            AppBusyIndicator {
                objectName: "resetPasswordBusy"
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: form.loading
                running: visible
                Material.accent: "white"
            }
        }
    }
}
