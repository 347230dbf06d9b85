import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The sign-up verification page: the shield tile, the texts, the account's pending
// verifications, and the way out to another account.
ShellPage {
    id: page

    objectName: "UserVerificationScreen"

    background: SigninBackground {
    }

    UserVerificationScreenState {
        id: screenState
    }

    NumberAnimation on opacity {
        from: 0
        to: 1
        duration: 500
        easing.type: Easing.InQuad
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        clip: true

        ColumnLayout {
            id: column

            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (scroller.height - implicitHeight) / 2)
            width: Math.min(500, scroller.width - 48)
            spacing: 24

            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 80
                implicitHeight: 80

                Rectangle {
                    anchors.fill: tile
                    anchors.topMargin: 4
                    anchors.bottomMargin: -4
                    radius: tile.radius
                    color: Qt.alpha(Theme.colors.primary, 0.2)
                }
                DiagonalGradient {
                    id: tile

                    anchors.fill: parent
                    radius: 24
                    begin: BrandLook.gradient.begin
                    end: BrandLook.gradient.end

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: Icons.lucide("shield-check")
                        color: "white"
                        size: 40
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                Label {
                    Layout.fillWidth: true
                    text: qsTr("Verify Your Identity")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 28
                    font.bold: true
                    color: Theme.colors.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("We need to verify your identity to complete the process")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: Theme.colors.textSecondary
                }
            }
            UserVerification {
                objectName: "userVerification"
                Layout.fillWidth: true
                verificationType: "SIGNUP"
                onVerified: screenState.onVerificationSuccess()
            }
            Button {
                id: otherAccount

                objectName: "otherAccount"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                enabled: !screenState.signingOut
                text: qsTr("Login with another account")
                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    AppIcon {
                        iconData: screenState.signOutIcon
                        color: Theme.colors.primary
                        size: 20
                    }
                    Label {
                        text: qsTr("Login with another account")
                        font.weight: Font.DemiBold
                        color: Theme.colors.primary
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
                background: Rectangle {
                    radius: 12
                    color: otherAccount.hovered || otherAccount.visualFocus ? Qt.alpha(Theme.colors.primary, 0.06) : "transparent"
                    border.color: Theme.colors.primary
                }
                onClicked: screenState.safeLogin()
            }
        }
    }
}
