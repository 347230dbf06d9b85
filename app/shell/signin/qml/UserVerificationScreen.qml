import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The sign-up verification page: the shield tile, the texts, the account's pending
// verifications, and the way out to another account.
SigninTilePage {
    id: page

    objectName: "UserVerificationScreen"
    tileIcon: Icons.lucide("shield-check")
    heading: qsTr("Verify Your Identity")
    subheading: qsTr("We need to verify your identity to complete the process")
    bottomButtonName: "otherAccount"
    bottomButtonText: qsTr("Login with another account")
    bottomButtonIcon: screenState.signOutIcon
    bottomButtonEnabled: !screenState.signingOut
    onBottomButtonClicked: screenState.safeLogin()

    UserVerificationScreenState {
        id: screenState
    }

    UserVerification {
        objectName: "userVerification"
        Layout.fillWidth: true
        verificationType: "SIGNUP"
        onVerified: screenState.onVerificationSuccess()
    }
}
