pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The pending verifications of one account for one purpose, one card each, fading in; `verified`
// fires once the server reports nothing pending. Without a userId the stored sign-in record's
// account is used.
//
//   UserVerification { verificationType: "SIGNUP"; onVerified: pageState.onVerificationSuccess() }
Item {
    id: verificationView

    property string userId
    property string verificationType
    // `verified` only after a code accepted here (password reset); see UserVerificationState.
    property bool requireAcceptedCode: false

    signal verified()

    implicitHeight: verification.loading ? progress.implicitHeight
                                          : verification.errorText.length > 0 ? errorLine.implicitHeight
                                                                                    : cardList.implicitHeight

    Component.onCompleted: verification.start()

    UserVerificationState {
        id: verification

        userId: verificationView.userId
        verificationType: verificationView.verificationType
        requireAcceptedCode: verificationView.requireAcceptedCode
        view: verificationView
        onVerified: verificationView.verified()
    }

    ColumnLayout {
        id: progress

        objectName: "verificationLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: verification.loading
        spacing: 16

        AppBusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: progress.visible
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Loading verification...")
            color: Theme.current.textShade(verification.onSurface)
        }
    }

    Label {
        id: errorLine

        objectName: "verificationError"
        width: parent.width
        visible: !verification.loading && text.length > 0
        textFormat: Text.PlainText
        text: verification.errorText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Theme.current.textShade(verification.error)
    }

    ColumnLayout {
        id: cardList

        width: parent.width
        visible: !verification.loading && verification.errorText.length === 0
        spacing: 16
        opacity: visible ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 500
                easing.type: Easing.InQuad
            }
        }

        Repeater {
            model: verification.cards

            delegate: VerificationCard {
                Layout.fillWidth: true
                verificationState: verification
            }
        }
    }
}
