pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Halvo

// One pending verification of UserVerification: the header, the attempts line, then either the
// locked panel or the six digit boxes, "Verify Code" and the resend control.
Item {
    id: card

    required property UserVerificationState verificationState
    required property int index
    required property int verificationId
    required property string title
    required property string subtitle
    required property appIconData icon
    required property string attemptsText
    required property bool attemptsWarning
    required property appIconData attemptsIcon
    required property color attemptsColor
    required property color attemptsBackground
    required property bool locked
    required property var digits
    required property bool verifying
    required property bool showResend
    required property bool resendEnabled
    required property bool resending
    required property string resendText
    required property color resendColor

    objectName: "verificationCard:" + verificationId
    implicitHeight: body.implicitHeight + 48

    // The first card's first box takes the focus when the card is first shown.
    Component.onCompleted: {
        if (index === 0 && !locked)
            boxes.itemAt(0).forceActiveFocus();
    }

    function focusBox(target: int) {
        if (target >= 0)
            boxes.itemAt(target).forceActiveFocus();
    }

    TextMetrics {
        id: resendMetrics

        text: card.resendText
        font.weight: Font.DemiBold
    }

    // A soft shadow in the light theme.
    Rectangle {
        anchors.fill: frame
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: frame.radius
        visible: !Theme.dark
        color: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        id: frame

        anchors.fill: parent
        radius: 24
        color: card.verificationState.surface
        border.color: Qt.alpha(card.verificationState.onSurface, 0.12)
    }

    ColumnLayout {
        id: body

        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        RowLayout {
            spacing: 16

            DiagonalGradient {
                Layout.preferredWidth: 52
                Layout.preferredHeight: 52
                radius: 16
                begin: card.verificationState.primary
                end: card.verificationState.secondary

                AppIcon {
                    anchors.centerIn: parent
                    iconData: card.icon
                    color: "white"
                    size: 26
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.title
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.current.textShade(card.verificationState.onSurface)
                    wrapMode: Text.WordWrap
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.subtitle
                    color: Theme.current.textShade(Qt.alpha(card.verificationState.onSurface, 0.7))
                    wrapMode: Text.WordWrap
                }
            }
        }

        Rectangle {
            objectName: "attempts:" + card.verificationId
            Layout.fillWidth: true
            implicitHeight: attemptsRow.implicitHeight + 16
            radius: 12
            color: card.attemptsBackground

            RowLayout {
                id: attemptsRow

                anchors.fill: parent
                anchors.margins: 8
                anchors.leftMargin: 12
                spacing: 8

                AppIcon {
                    iconData: card.attemptsIcon
                    color: card.attemptsColor
                    size: 18
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.attemptsText
                    color: Theme.current.textShade(card.attemptsColor)
                    font.bold: card.attemptsWarning
                    wrapMode: Text.WordWrap
                }
            }
        }

        Rectangle {
            objectName: "lockedPanel:" + card.verificationId
            Layout.fillWidth: true
            visible: card.locked
            implicitHeight: lockedRow.implicitHeight + 24
            radius: 16
            color: Qt.alpha(card.verificationState.error, 0.1)
            border.color: Qt.alpha(card.verificationState.error, 0.3)

            RowLayout {
                id: lockedRow

                anchors.fill: parent
                anchors.margins: 12
                spacing: 12

                AppIcon {
                    iconData: Icons.lucide("alert-triangle")
                    color: card.verificationState.error
                    size: 24
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        text: qsTr("Too many attempts")
                        font.bold: true
                        color: Theme.current.textShade(card.verificationState.error)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Please try again later")
                        color: Theme.current.textShade(card.verificationState.error)
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            visible: !card.locked
            spacing: 4

            Repeater {
                id: boxes

                model: 6

                delegate: TextField {
                    id: digit

                    required property int index

                    objectName: "digit:" + card.verificationId + ":" + index
                    Accessible.name: qsTr("Digit %1 of 6").arg(digit.index + 1)
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 56
                    text: card.digits[index]
                    maximumLength: 1
                    validator: RegularExpressionValidator {
                        regularExpression: /[0-9]?/
                    }
                    inputMethodHints: Qt.ImhDigitsOnly
                    horizontalAlignment: TextInput.AlignHCenter
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: Theme.current.textShade(card.verificationState.onSurface)
                    background: Rectangle {
                        radius: 12
                        color: card.verificationState.surface
                        border.width: digit.activeFocus ? 2 : 1
                        border.color: digit.activeFocus ? card.verificationState.primary
                                                        : Qt.alpha(card.verificationState.onSurface, 0.24)
                    }
                    onTextEdited: {
                        const kept = card.verificationState.setDigit(card.verificationId, index, text);
                        card.focusBox(card.verificationState.focusAfterEdit(index, kept));
                    }
                    Keys.onReturnPressed: card.focusBox(card.verificationState.focusAfterEnter(index))
                    Keys.onEnterPressed: card.focusBox(card.verificationState.focusAfterEnter(index))
                }
            }
        }

        AppFilledButton {
            objectName: "verifyCode:" + card.verificationId
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            visible: !card.locked
            enabled: !card.verifying
            fillColor: card.verificationState.primary
            Material.elevation: 0
            // While the code is checked a small white spinner stands in for the text.
            text: card.verifying ? "" : qsTr("Verify Code")
            font.bold: true

            AppBusyIndicator {
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: card.verifying
                running: visible
                Material.accent: "white"
            }
            onClicked: card.verificationState.submitVerification(card.verificationId)
        }

        Button {
            objectName: "resendCode:" + card.verificationId
            Layout.alignment: Qt.AlignHCenter
            visible: !card.locked && card.showResend
            enabled: card.resendEnabled
            flat: true
            text: card.resendText
            contentItem: Item {
                implicitWidth: Math.max(resendMetrics.advanceWidth, 24)
                implicitHeight: 24

                Label {
                    anchors.centerIn: parent
                    visible: !card.resending
                    textFormat: Text.PlainText
                    text: card.resendText
                    font.weight: Font.DemiBold
                    color: Theme.current.textShade(card.resendColor)
                }
                AppBusyIndicator {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    visible: card.resending
                    running: visible
                }
            }
            onClicked: card.verificationState.resendCode(card.verificationId)
        }
    }
}
