import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Halvo

// Recording the lab's payment: what the lab owes, the transaction field (checked when Submit is
// pressed) and Cancel / Submit. A press outside does not close it; while the payment is being sent
// nothing in it can be used and it stays open.
Popup {
    id: dialog

    property reportTokens tokens
    property string prompt
    property bool submitting
    property string fieldError

    signal submitRequested(string transactionText)
    signal cancelRequested

    objectName: "paymentDialog"
    PopupTitle.text: title.text
    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: Math.min(400 + 2 * padding, parent ? parent.width - 32 : 448)
    modal: true
    focus: true
    padding: 24
    closePolicy: submitting ? Popup.NoAutoClose : Popup.CloseOnEscape
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.colors.primary
    Material.accent: Theme.colors.primary
    Material.foreground: Theme.colors.textPrimary

    Overlay.modal: Rectangle {
        color: Theme.components.dialogBarrier
    }

    background: Rectangle {
        color: Theme.components.dialogBackground
        radius: Theme.components.dialogRadius
        layer.enabled: true
        layer.effect: ElevationEffect {
            elevation: 8
        }
    }

    onOpened: {
        transaction.text = "";
        transaction.forceActiveFocus();
    }
    // Escape: the same as Cancel.
    onClosed: dialog.cancelRequested()

    contentItem: Column { // qmllint disable deferred-property-id
        id: content

        spacing: 16

        Row {
            spacing: 10

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                iconData: Icons.lucide("credit-card")
                color: dialog.tokens.colors.warning
                size: 22
            }
            Label {
                id: title

                objectName: "paymentDialogTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Update Payment")
                font: Theme.current.font("titleLarge")
                color: dialog.tokens.colors.textPrimary
            }
        }
        Label {
            objectName: "paymentPrompt"
            width: content.width
            textFormat: Text.PlainText
            text: dialog.prompt
            color: Theme.text.textSecondary
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
        Column {
            width: content.width
            spacing: 4

            Label {
                text: qsTr("Transaction ID / UTR")
                color: transaction.activeFocus ? dialog.tokens.text.primary : dialog.tokens.text.textSecondary
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            TextField {
                id: transaction

                objectName: "transactionInput"
                Accessible.name: placeholderText
                width: parent.width
                enabled: !dialog.submitting
                placeholderText: qsTr("Enter payment reference number")
                placeholderTextColor: Theme.text.textHint
                onAccepted: dialog.submitRequested(text)
            }
            Label {
                objectName: "transactionError"
                visible: dialog.fieldError.length > 0
                width: parent.width
                textFormat: Text.PlainText
                text: dialog.fieldError
                color: dialog.tokens.text.error
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8

            AppTextButton {
                objectName: "paymentCancel"
                enabled: !dialog.submitting
                text: qsTr("Cancel")
                textColor: Theme.text.textSecondary
                onClicked: dialog.cancelRequested()
            }
            Button {
                id: submit

                objectName: "paymentSubmit"
                text: dialog.submitting ? qsTr("Submitting...") : qsTr("Submit")
                enabled: !dialog.submitting
                leftPadding: 18
                rightPadding: 18
                font: Theme.current.font("button")
                onClicked: dialog.submitRequested(transaction.text)

                contentItem: Row {
                    spacing: 8

                    ProgressSpinner {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: dialog.submitting
                        size: 16
                        strokeWidth: 2
                        color: "white"
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !dialog.submitting
                        iconData: Icons.lucide("send")
                        color: "white"
                        size: 16
                    }
                    Label {
                        objectName: "paymentSubmitLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: submit.text
                        font: submit.font
                        color: "white"
                    }
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: Theme.components.buttonRadius
                    color: dialog.submitting ? Qt.alpha(dialog.tokens.colors.primary, 0.6)
                                             : submit.down ? Qt.darker(dialog.tokens.colors.primary, 1.15) : dialog.tokens.colors.primary
                }
            }
        }
    }
}
