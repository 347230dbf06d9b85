pragma ComponentBehavior: Bound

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

    Item {
        id: switcher

        Layout.fillWidth: true
        implicitHeight: stepLoader.implicitHeight
        clip: true

        Loader {
            id: stepLoader

            width: parent.width
            sourceComponent: screenState.verified ? passwordStep : codeStep
            onLoaded: stepIn.restart()
        }
        ParallelAnimation {
            id: stepIn

            NumberAnimation {
                target: stepLoader
                property: "opacity"
                from: 0
                to: 1
                duration: 500
            }
            NumberAnimation {
                target: stepLoader
                property: "x"
                from: switcher.width / 10
                to: 0
                duration: 500
                easing.type: Easing.OutCubic
            }
        }
    }

    Component {
        id: codeStep

        UserVerification {
            objectName: "userVerification"
            userId: page.userId
            verificationType: "PASSWORD_RESET"
            requireAcceptedCode: true
            onVerified: screenState.onVerificationSuccess()
        }
    }
    Component {
        id: passwordStep

        ResetPassword {
            userId: page.userId
            onPasswordUpdated: screenState.onResetSuccess()
        }
    }
}
