import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
    SigninLink {
        objectName: "forgotPassword"
        Layout.alignment: Qt.AlignRight
        text: qsTr("Forgot Password?")
        onClicked: loginState.forgotPassword()
    }
    SigninSubmitButton {
        Layout.fillWidth: true
        buttonName: "signIn"
        text: qsTr("Sign In")
        busy: loginState.loading
        onClicked: loginState.signIn()
    }
    FormErrorBox {
        Layout.fillWidth: true
        text: loginState.errorText
    }
}
