pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Halvo

// The sign-in page: illustration beside the form card on wide windows, the card alone below.
ShellPage {
    id: page

    objectName: "LoginScreen"

    readonly property bool wideLayout: loginState.showsIllustration(width)
    readonly property real maxContent: loginState.maxContentWidth(width)

    // A user who starts typing types the user name.
    Component.onCompleted: username.input.forceActiveFocus()

    LoginScreenState {
        id: loginState
    }

    background: Rectangle {
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop {
                position: 0
                color: loginState.backgroundColors[0]
            }
            GradientStop {
                position: 0.5
                color: loginState.backgroundColors[1]
            }
            GradientStop {
                position: 1
                color: loginState.backgroundColors[2]
            }
        }
    }

    NumberAnimation on opacity {
        from: 0
        to: 1
        duration: 800
        easing.type: Easing.InQuad
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + 48)
        clip: true

        RowLayout {
            id: content

            anchors.centerIn: parent
            width: Math.min(scroller.width - 48, page.maxContent > 0 ? page.maxContent : scroller.width - 32)
            spacing: 48

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 5
                visible: page.wideLayout
                spacing: 16

                LoginScreenLogo {
                }
                Label {
                    text: qsTr("Welcome to")
                    font.pixelSize: 22
                    color: Theme.colors.textSecondary
                }
                Label {
                    text: qsTr("Halvo Provider")
                    font.pixelSize: 40
                    font.bold: true
                    color: Theme.colors.primary
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Manage your laboratories, orders, and reports all in one place")
                    wrapMode: Text.WordWrap
                    font.pixelSize: 16
                    color: Theme.colors.textSecondary
                }
                Repeater {
                    model: loginState.features

                    delegate: RowLayout {
                        id: feature

                        required property loginFeature modelData

                        Layout.topMargin: 8
                        spacing: 16

                        Rectangle {
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48
                            radius: 12
                            color: feature.modelData.tile

                            AppIcon {
                                anchors.centerIn: parent
                                iconData: feature.modelData.icon
                                color: feature.modelData.color
                            }
                        }
                        ColumnLayout {
                            spacing: 2

                            Label {
                                text: feature.modelData.title
                                font.bold: true
                                font.pixelSize: 16
                                color: Theme.colors.textPrimary
                            }
                            Label {
                                text: feature.modelData.description
                                color: Theme.colors.textSecondary
                            }
                        }
                    }
                }
            }

            Pane {
                id: card

                Layout.fillWidth: true
                Layout.preferredWidth: 4
                padding: 32
                Material.elevation: 6
                background: Rectangle {
                    radius: 20
                    color: Theme.dark ? Theme.colors.surface : "#ffffff"
                    border.color: Theme.colors.border
                }

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 16

                    LoginScreenLogo {
                        Layout.alignment: Qt.AlignHCenter
                        visible: !page.wideLayout
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Welcome Back!")
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 28
                        font.bold: true
                        color: Theme.colors.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Please sign in to continue")
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.colors.textSecondary
                    }
                    CustomTextFormField {
                        id: username

                        objectName: "username"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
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
                    FormErrorBox {
                        Layout.fillWidth: true
                        text: loginState.errorText
                    }
                }
            }
        }
    }
}
