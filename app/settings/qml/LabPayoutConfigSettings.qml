pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The Payout Config panel: a spinner while the account loads; then the header strip (with the
// refresh button and the status badge over a shown account) and, below it, the account read-only
// with "Edit" and "Delete", or the form: method tiles, the method's details, the consent card,
// "Cancel" and "Save".
Item {
    id: panel

    required property string labId

    objectName: "LabPayoutConfigSettings"

    LabPayoutConfigSettingsState {
        id: payout

        view: panel
        labId: panel.labId
        Component.onCompleted: start()
    }

    component Card: Rectangle {
        default property alias content: cardColumn.data
        property alias spacing: cardColumn.spacing

        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 32
        radius: 12
        color: Theme.colors.surface
        border.width: 1
        border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.25)

        ColumnLayout {
            id: cardColumn

            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
        }
    }

    component CardTitle: Label {
        font: Theme.current.font("titleSmall")
        color: Theme.colors.textPrimary
    }

    ProgressSpinner {
        objectName: "payoutLoading"
        anchors.centerIn: parent
        visible: payout.isLoading
        size: 32
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !payout.isLoading
        spacing: 0

        RowLayout {
            objectName: "payoutHeader"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.preferredHeight: 40
            spacing: 10

            AppIcon {
                iconData: Icons.lucideGlyph(0xE052)
                color: Theme.colors.primary
                size: 22
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Configure payout method for automated settlements")
                font: Theme.current.font("bodyMedium")
                color: Theme.text.textSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            AppIconButton {
                objectName: "payoutRefresh"
                visible: payout.hasConfig && !payout.isEditing
                enabled: !payout.isRefreshing
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh status")
                onClicked: payout.refreshStatus()

                contentItem: Item {
                    implicitWidth: 20
                    implicitHeight: 20

                    AppIcon {
                        anchors.centerIn: parent
                        visible: !payout.isRefreshing
                        iconData: Icons.lucideGlyph(0xE145)
                        color: Theme.text.textSecondary
                        size: 20
                    }
                    ProgressSpinner {
                        anchors.centerIn: parent
                        visible: payout.isRefreshing
                        size: 18
                    }
                }
            }
            Rectangle {
                objectName: "payoutStatusBadge"
                visible: payout.hasConfig && !payout.isEditing
                implicitWidth: badgeRow.implicitWidth + 20
                implicitHeight: badgeRow.implicitHeight + 10
                radius: height / 2
                color: Qt.alpha(payout.statusColor, 0.12)

                RowLayout {
                    id: badgeRow

                    anchors.centerIn: parent
                    spacing: 6

                    AppIcon {
                        iconData: payout.statusIcon
                        color: payout.statusColor
                        size: 14
                    }
                    Label {
                        objectName: "payoutStatusLabel"
                        textFormat: Text.PlainText
                        text: payout.statusLabel
                        font: Theme.current.font("labelMedium")
                        color: Theme.current.textShade(payout.statusColor)
                    }
                }
            }
        }

        Flickable {
            id: body

            objectName: "payoutBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: (payout.showsForm ? form.implicitHeight : viewMode.implicitHeight) + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {}

            // The account, read-only.
            ColumnLayout {
                id: viewMode

                objectName: "payoutViewMode"
                x: 16
                width: body.width - 32
                visible: !payout.showsForm
                spacing: 16

                Card {
                    spacing: 4

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 8
                        spacing: 10

                        AppIcon {
                            visible: payout.hasMethod
                            iconData: payout.methodIcon
                            color: Theme.colors.primary
                            size: 22
                        }
                        Label {
                            objectName: "payoutMethodTitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: payout.methodTitle
                            font: Theme.current.font("titleMedium")
                            color: Theme.colors.textPrimary
                        }
                    }
                    Repeater {
                        model: payout.infoLines

                        delegate: LabPayoutInfoRow {
                            required property payoutInfoLine modelData

                            Layout.fillWidth: true
                            line: modelData
                            labelWidth: viewMode.width > 500 ? 160 : 120
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        Layout.bottomMargin: 8
                        implicitHeight: 1
                        visible: payout.verificationMessage.length > 0
                        color: Theme.colors.divider
                    }
                    Rectangle {
                        objectName: "payoutVerificationMessage"
                        Layout.fillWidth: true
                        visible: payout.verificationMessage.length > 0
                        implicitHeight: messageRow.implicitHeight + 24
                        radius: 8
                        color: Qt.alpha(payout.statusColor, 0.1)

                        RowLayout {
                            id: messageRow

                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 8

                            AppIcon {
                                Layout.alignment: Qt.AlignTop
                                iconData: payout.statusIcon
                                color: payout.statusColor
                                size: 18
                            }
                            Label {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: payout.verificationMessage
                                font: Theme.current.font("bodyMedium")
                                color: Theme.current.textShade(payout.statusColor)
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    AppIconTextButton {
                        objectName: "payoutEdit"
                        Layout.fillWidth: true
                        text: qsTr("Edit")
                        iconData: Icons.lucideGlyph(0xE172)
                        borderColor: Qt.alpha(Theme.colors.primary, 0.6)
                        onClicked: payout.startEditing()
                    }
                    AppIconTextButton {
                        objectName: "payoutDelete"
                        Layout.fillWidth: true
                        text: qsTr("Delete")
                        iconData: Icons.lucideGlyph(0xE18E)
                        textColor: Theme.colors.error
                        borderColor: Qt.alpha(Theme.colors.error, 0.6)
                        onClicked: payout.deleteConfig()
                    }
                }
            }

            // The form.
            ColumnLayout {
                id: form

                objectName: "payoutForm"
                x: 16
                width: body.width - 32
                visible: payout.showsForm
                spacing: 16

                Card {
                    CardTitle {
                        text: qsTr("Payout Method")
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        LabPayoutMethodTile {
                            objectName: "payoutMethodBank"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: qsTr("Bank Account")
                            iconData: Icons.lucideGlyph(0xE23A)
                            selected: payout.selectedMethod === "BANK"
                            onClicked: payout.selectedMethod = "BANK"
                        }
                        LabPayoutMethodTile {
                            objectName: "payoutMethodUpi"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: qsTr("UPI")
                            iconData: Icons.lucideGlyph(0xE204)
                            selected: payout.selectedMethod === "UPI"
                            onClicked: payout.selectedMethod = "UPI"
                        }
                    }
                }

                Card {
                    CardTitle {
                        text: payout.selectedMethod === "BANK" ? qsTr("Bank Account Details") : qsTr("UPI Details")
                    }
                    SettingsTextField {
                        objectName: "payoutAccountNumber"
                        Layout.fillWidth: true
                        visible: payout.selectedMethod === "BANK"
                        label: qsTr("Account Number")
                        inputFilter: InputFilter.Digits
                        inputMethodHints: Qt.ImhDigitsOnly
                        hint: payout.storedAccountNumber
                        text: payout.accountNumber
                        onEdited: value => payout.accountNumber = value
                    }
                    SettingsTextField {
                        objectName: "payoutIfsc"
                        Layout.fillWidth: true
                        visible: payout.selectedMethod === "BANK"
                        label: qsTr("IFSC Code")
                        hint: qsTr("e.g., HDFC0001234")
                        inputFilter: InputFilter.Alphanumeric
                        inputMethodHints: Qt.ImhPreferUppercase
                        text: payout.ifscCode
                        onEdited: value => payout.ifscCode = value
                    }
                    SettingsTextField {
                        objectName: "payoutHolder"
                        Layout.fillWidth: true
                        visible: payout.selectedMethod === "BANK"
                        label: qsTr("Account Holder Name")
                        text: payout.accountHolderName
                        onEdited: value => payout.accountHolderName = value
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: payout.selectedMethod === "BANK"
                        spacing: 6

                        Label {
                            text: qsTr("Account Type")
                            font: Theme.current.font("labelLarge")
                            color: Theme.text.textSecondary
                        }
                        AppComboBox {
                            id: accountType

                            objectName: "payoutAccountType"
                            Accessible.name: qsTr("Account Type")
                            Layout.fillWidth: true
                            model: payout.accountTypeOptions
                            textRole: "label"
                            valueRole: "value"
                            currentIndex: count > 0 ? indexOfValue(payout.accountType) : -1
                            onActivated: payout.accountType = accountType.currentValue
                        }
                    }
                    SettingsTextField {
                        objectName: "payoutUpiId"
                        Layout.fillWidth: true
                        visible: payout.selectedMethod !== "BANK"
                        label: qsTr("UPI ID")
                        hint: qsTr("e.g., labname@okhdfcbank")
                        text: payout.upiId
                        onEdited: value => payout.upiId = value
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: payout.selectedMethod !== "BANK"
                        text: qsTr("Enter UPI ID (e.g., name@okhdfcbank, name@paytm)")
                        font: Theme.current.font("bodySmall")
                        color: Theme.text.textSecondary
                        wrapMode: Text.WordWrap
                    }
                }

                Card {
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        CheckBox {
                            id: consent

                            objectName: "payoutConsent"
                            Accessible.name: consentLabel.text
                            Layout.alignment: Qt.AlignTop
                            checked: payout.consentGiven
                            onToggled: payout.consentGiven = checked
                        }
                        Label {
                            id: consentLabel

                            Layout.fillWidth: true
                            text: qsTr("I confirm that the above details are correct and consent to a ₹1 verification transaction")
                            font: Theme.current.font("bodyMedium")
                            color: Theme.colors.textPrimary
                            wrapMode: Text.WordWrap

                            TapHandler {
                                onTapped: payout.consentGiven = !payout.consentGiven
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    AppTextButton {
                        objectName: "payoutCancel"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: qsTr("Cancel")
                        textColor: Theme.text.textSecondary

                        background: Rectangle {
                            implicitHeight: 44
                            radius: Theme.components.buttonRadius
                            color: "transparent"
                            border.width: 1
                            border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.7 : 0.5)
                        }
                        onClicked: payout.cancelEditing()
                    }
                    AppFilledButton {
                        id: saveButton

                        objectName: "payoutSave"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        // One save at a time: each starts a verification transaction.
                        enabled: !payout.busy
                        fillColor: Theme.colors.primary
                        font: Theme.current.font("button")
                        onClicked: payout.saveConfig()

                        contentItem: Item {
                            implicitHeight: 24

                            Label {
                                anchors.centerIn: parent
                                visible: !payout.busy
                                text: qsTr("Save")
                                font: saveButton.font
                                color: saveButton.labelColor
                            }
                            ProgressSpinner {
                                objectName: "payoutSaveSpinner"
                                anchors.centerIn: parent
                                visible: payout.busy
                                size: 20
                                color: saveButton.labelColor
                            }
                        }

                        background: Rectangle {
                            implicitHeight: 44
                            radius: Theme.components.buttonRadius
                            color: saveButton.enabled ? (saveButton.down ? Qt.darker(saveButton.drawnFill, 1.15) : saveButton.drawnFill)
                                                      : Qt.alpha(Theme.colors.primary, 0.6)
                        }
                    }
                }
            }
        }
    }
}
