pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// "Forgot Password?": the channel, the account's e-mail address or mobile number, and the request
// for a security code, in the sign-in layout.
SigninPageLayout {
    id: page

    objectName: "ForgotPasswordScreen"

    illustrationTitle: qsTr("Reset Password")
    illustrationText: qsTr("Don't worry! It happens to the best of us.")
    features: forgotState.tips
    cardHeaderVisible: !forgotState.optionsLoading
    cardTitle: qsTr("Forgot Password?")
    cardSubtitle: qsTr("Select how you want to reset your password")

    Component.onCompleted: forgotState.fetchVerificationOptions()

    ForgotPasswordScreenState {
        id: forgotState

        view: page
    }

    AppBusyIndicator {
        objectName: "optionsLoading"
        Layout.alignment: Qt.AlignHCenter
        visible: forgotState.optionsLoading
        running: visible
    }

    Rectangle {
        objectName: "methodBox"
        Layout.fillWidth: true
        visible: !forgotState.optionsLoading
        implicitHeight: methods.implicitHeight + 32
        radius: 12
        color: "transparent"
        border.color: Theme.colors.border

        ColumnLayout {
            id: methods

            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            Label {
                text: qsTr("Verification Method")
                font.weight: Font.DemiBold
                color: Theme.colors.textPrimary
            }
            Repeater {
                model: forgotState.channels

                delegate: AbstractButton {
                    id: channel

                    required property recoveryChannelRow modelData

                    objectName: "channel_" + modelData.value
                    text: modelData.label
                    Accessible.selectable: true
                    Accessible.selected: modelData.selected
                    Layout.fillWidth: true
                    implicitHeight: 56
                    activeFocusOnTab: true
                    onClicked: forgotState.selectMode(modelData.value)
                    Keys.onReturnPressed: clicked()

                    background: Rectangle {
                        radius: 10
                        color: channel.modelData.selected ? Qt.alpha(channel.modelData.color, 0.1)
                                                          : channel.hovered ? Qt.alpha(channel.modelData.color, 0.04) : "transparent"
                        border.color: channel.modelData.selected ? channel.modelData.color : Theme.colors.border
                        border.width: channel.modelData.selected ? 2 : 1
                    }
                    contentItem: RowLayout {
                        spacing: 12

                        Rectangle {
                            Layout.leftMargin: 12
                            implicitWidth: 22
                            implicitHeight: 22
                            radius: 11
                            color: channel.modelData.selected ? channel.modelData.color : "transparent"
                            border.color: channel.modelData.selected ? channel.modelData.color : Theme.colors.textSecondary
                            border.width: 2

                            AppIcon {
                                anchors.centerIn: parent
                                visible: channel.modelData.selected
                                iconData: Icons.lucide("check")
                                color: "white"
                                size: 14
                            }
                        }
                        Rectangle {
                            implicitWidth: 36
                            implicitHeight: 36
                            radius: 8
                            color: Qt.alpha(channel.modelData.color, 0.12)

                            AppIcon {
                                anchors.centerIn: parent
                                iconData: channel.modelData.icon
                                color: channel.modelData.color
                                size: 20
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: channel.modelData.label
                            elide: Text.ElideRight
                            font.bold: channel.modelData.selected
                            color: channel.modelData.selected ? Theme.current.textShade(channel.modelData.color) : Theme.colors.textPrimary
                        }
                    }
                }
            }
        }
    }

    // A new field at every pick of a channel, fading in.
    Repeater {
        model: forgotState.hasMode ? [forgotState.selectedMode] : []

        delegate: CustomTextFormField {
            objectName: "entry"
            Layout.fillWidth: true
            label: forgotState.entryField.label
            isRequired: true
            keyboardType: forgotState.entryField.keyboardType
            helperText: forgotState.entryField.helperText
            prefixIcon: Icons.lucide(forgotState.entryField.icon)
            inputFormatters: forgotState.entryField.inputFormatters
            onTextChanged: forgotState.entry = text
            Keys.onReturnPressed: forgotState.submit()
            Component.onCompleted: input.forceActiveFocus()

            NumberAnimation on opacity {
                from: 0
                to: 1
                duration: 300
            }
        }
    }

    FormErrorBox {
        Layout.fillWidth: true
        text: forgotState.errorText
    }

    SigninSubmitButton {
        Layout.fillWidth: true
        visible: !forgotState.optionsLoading
        enabled: forgotState.hasMode
        buttonName: "sendCode"
        text: qsTr("Send Security Code")
        busy: forgotState.busy
        onClicked: forgotState.submit()
    }

    AppIconTextButton {
        objectName: "backToLogin"
        Layout.alignment: Qt.AlignHCenter
        visible: !forgotState.optionsLoading
        iconData: Icons.lucide("arrow-left")
        text: qsTr("Back to Login")
        onClicked: forgotState.backToLogin()
    }
}
