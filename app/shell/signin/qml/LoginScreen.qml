import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Halvo

// The sign-in page: the user name or e-mail address and the password in the sign-in layout.
SigninPageLayout {
    id: page

    objectName: "LoginScreen"

    illustrationKicker: qsTr("Welcome to")
    illustrationTitle: qsTr("Halvo Provider")
    illustrationText: qsTr("Manage your laboratories, orders, and reports all in one place")
    features: loginState.features
    cardTitle: qsTr("Welcome Back!")
    cardSubtitle: qsTr("Please sign in to continue")

    // A user who starts typing types the user name.
    Component.onCompleted: username.input.forceActiveFocus()

    LoginScreenState {
        id: loginState
    }

    CustomTextFormField {
        id: username

        objectName: "username"
        Layout.fillWidth: true
        label: loginState.usernameLabel
        isRequired: true
        showRequiredMark: false
        prefixIcon: Icons.lucide("user")
        errorText: loginState.usernameError
        onTextChanged: loginState.username = text
    }
    CustomTextFormField {
        id: password

        objectName: "password"
        Layout.fillWidth: true
        label: loginState.passwordLabel
        isRequired: true
        showRequiredMark: false
        obscureText: loginState.passwordHidden
        prefixIcon: Icons.lucide("lock")
        suffixIcon: Icons.lucide(loginState.passwordToggleIcon)
        hasSuffixIcon: true
        errorText: loginState.passwordError
        onTextChanged: loginState.password = text
        onSuffixIconPressed: loginState.togglePasswordHidden()
    }
    // A link: Tab reaches it, Space or Enter follows it.
    AbstractButton {
        id: forgot

        objectName: "forgotPassword"
        Layout.alignment: Qt.AlignRight
        focusPolicy: Qt.StrongFocus
        text: qsTr("Forgot Password?")
        onClicked: loginState.forgotPassword()
        Keys.onReturnPressed: loginState.forgotPassword()
        Keys.onEnterPressed: loginState.forgotPassword()
        contentItem: Label {
            text: forgot.text
            color: Theme.colors.primary
            font.weight: Font.DemiBold
            font.underline: forgot.visualFocus || forgot.hovered
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 52

        Button {
            objectName: "signIn"
            anchors.fill: parent
            visible: !loginState.loading
            text: qsTr("Sign In")
            highlighted: true
            Material.accent: Theme.colors.primary
            font.bold: true
            onClicked: loginState.signIn()
        }
        BusyIndicator {
            objectName: "signInBusy"
            anchors.centerIn: parent
            visible: loginState.loading
            running: visible
        }
    }
    Rectangle {
        objectName: "errorBox"
        Layout.fillWidth: true
        visible: loginState.hasError
        implicitHeight: errorRow.implicitHeight + 24
        radius: 10
        color: Qt.alpha(Theme.colors.error, 0.1)

        RowLayout {
            id: errorRow

            anchors.fill: parent
            anchors.margins: 12
            spacing: 8

            AppIcon {
                iconData: Icons.lucide("alert-circle")
                color: Theme.colors.error
                size: 20
            }
            Label {
                objectName: "errorText"
                Layout.fillWidth: true
                text: loginState.errorText
                color: Theme.colors.error
                wrapMode: Text.WordWrap
            }
        }
    }
}
