import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The sign-up page: the registration form in the sign-in layout.
SigninPageLayout {
    id: page

    objectName: "SignupScreen"

    illustrationTitle: qsTr("Join Halvo Provider")
    illustrationText: qsTr("Create your account to start managing your healthcare business")
    features: signupState.features
    cardTitle: qsTr("Create Account")
    cardSubtitle: qsTr("Fill in your details to get started")

    Component.onCompleted: firstName.input.forceActiveFocus()

    SignupScreenState {
        id: signupState

        view: page
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        CustomTextFormField {
            id: firstName

            objectName: "firstName"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: signupState.labels[SignupScreenState.FirstName]
            isRequired: signupState.required[SignupScreenState.FirstName]
            prefixIcon: Icons.lucide("user")
            errorText: signupState.errors[SignupScreenState.FirstName]
            onTextChanged: signupState.firstName = text
        }
        CustomTextFormField {
            objectName: "lastName"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: signupState.labels[SignupScreenState.LastName]
            isRequired: signupState.required[SignupScreenState.LastName]
            prefixIcon: Icons.lucide("user")
            errorText: signupState.errors[SignupScreenState.LastName]
            onTextChanged: signupState.lastName = text
        }
    }
    CustomTextFormField {
        objectName: "email"
        Layout.fillWidth: true
        label: signupState.labels[SignupScreenState.Email]
        isRequired: signupState.required[SignupScreenState.Email]
        keyboardType: "emailAddress"
        prefixIcon: Icons.lucide("mail")
        errorText: signupState.errors[SignupScreenState.Email]
        onTextChanged: signupState.email = text
    }
    CustomTextFormField {
        objectName: "phone"
        Layout.fillWidth: true
        label: signupState.labels[SignupScreenState.Phone]
        isRequired: signupState.required[SignupScreenState.Phone]
        keyboardType: "phone"
        prefixIcon: Icons.lucide("phone")
        errorText: signupState.errors[SignupScreenState.Phone]
        onTextChanged: signupState.phone = text
    }
    CustomTextFormField {
        objectName: "companyName"
        Layout.fillWidth: true
        label: signupState.labels[SignupScreenState.CompanyName]
        isRequired: signupState.required[SignupScreenState.CompanyName]
        prefixIcon: Icons.lucide("building")
        errorText: signupState.errors[SignupScreenState.CompanyName]
        onTextChanged: signupState.companyName = text
    }
    CustomTextFormField {
        objectName: "password"
        Layout.fillWidth: true
        label: signupState.labels[SignupScreenState.Password]
        isRequired: signupState.required[SignupScreenState.Password]
        obscureText: signupState.passwordHidden
        prefixIcon: Icons.lucide("lock")
        suffixIcon: Icons.lucide(signupState.passwordToggleIcon)
        hasSuffixIcon: true
        helperText: qsTr("At least 8 chars, 1 uppercase, 1 number, 1 special")
        errorText: signupState.errors[SignupScreenState.Password]
        onTextChanged: signupState.password = text
        onSuffixIconPressed: signupState.togglePasswordHidden()
    }
    CustomTextFormField {
        objectName: "confirmation"
        Layout.fillWidth: true
        label: signupState.labels[SignupScreenState.Confirmation]
        isRequired: signupState.required[SignupScreenState.Confirmation]
        obscureText: signupState.confirmationHidden
        prefixIcon: Icons.lucide("lock")
        suffixIcon: Icons.lucide(signupState.confirmationToggleIcon)
        hasSuffixIcon: true
        errorText: signupState.errors[SignupScreenState.Confirmation]
        onTextChanged: signupState.confirmation = text
        onSuffixIconPressed: signupState.toggleConfirmationHidden()
    }
    SigninSubmitButton {
        Layout.fillWidth: true
        Layout.topMargin: 8
        buttonName: "createAccount"
        text: qsTr("Create Account")
        busy: signupState.loading
        onClicked: signupState.signup()
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 0

        Label {
            text: qsTr("Already have an account? ")
            color: Theme.text.textSecondary
        }
        SigninLink {
            objectName: "openSignIn"
            text: qsTr("Sign In")
            onClicked: signupState.openSignIn()
        }
    }
    Label {
        Layout.fillWidth: true
        text: qsTr("By creating an account, you agree to our Terms of Service and Privacy Policy")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: Theme.text.textSecondary
    }
}
