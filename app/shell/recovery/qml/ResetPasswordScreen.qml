import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The reset page of a forgotten password: the account's "PASSWORD_RESET" code, then the new
// password, then back to sign-in. The step's view slides in from the right and fades in.
SigninTilePage {
    id: page

    required property string userId

    objectName: "ResetPasswordScreen"
    entranceDuration: 800
    entranceSlide: true
    tileIcon: Icons.lucide(screenState.tileIcon)
    heading: screenState.title
    subheading: screenState.subtitle
    bottomButtonName: "backToLogin"
    bottomButtonText: qsTr("Back to Login")
    bottomButtonIcon: Icons.lucide("arrow-left")
    onBottomButtonClicked: screenState.backToLogin()

    ResetPasswordScreenState {
        id: screenState

        onEntranceRestarted: page.playEntrance()
    }

    // The step in force; the other one is hidden.
    Item {
        id: switcher

        Layout.fillWidth: true
        implicitHeight: screenState.verified ? passwordStep.implicitHeight : codeStep.implicitHeight
        clip: true

        Item {
            id: stepFrame

            width: parent.width
            height: parent.height

            UserVerification {
                id: codeStep

                objectName: "userVerification"
                width: parent.width
                visible: !screenState.verified
                userId: page.userId
                verificationType: "PASSWORD_RESET"
                requireAcceptedCode: true
                onVerified: screenState.onVerificationSuccess()
            }
            ResetPassword {
                id: passwordStep

                width: parent.width
                visible: screenState.verified
                userId: page.userId
                onPasswordUpdated: screenState.onResetSuccess()
            }
        }
        Connections {
            target: screenState

            function onVerifiedChanged() {
                stepIn.restart();
            }
        }
        ParallelAnimation {
            id: stepIn

            NumberAnimation {
                target: stepFrame
                property: "opacity"
                from: 0
                to: 1
                duration: 500
            }
            NumberAnimation {
                target: stepFrame
                property: "x"
                from: switcher.width / 10
                to: 0
                duration: 500
                easing.type: Easing.OutCubic
            }
        }
    }
}
