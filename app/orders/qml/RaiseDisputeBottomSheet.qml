import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The dispute form of an order, raised as a support ticket; then the ticket's id. Closes with
// nothing.
Item {
    id: sheet

    property var payload

    objectName: "RaiseDisputeBottomSheet"
    implicitWidth: 520
    implicitHeight: Math.min(content.implicitHeight + 40, (Window.height > 0 ? Window.height : 800) * 0.9)

    RaiseDisputeBottomSheetState {
        id: dispute

        payload: sheet.payload
        view: sheet
        onCloseRequested: sheet.Navigator.pop()
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 20
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            id: content

            width: scroll.availableWidth
            spacing: 14

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "sheetTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: dispute.submitted ? qsTr("Dispute Submitted") : qsTr("Raise Dispute")
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "sheetClose"
                    Accessible.name: qsTr("Close")
                    onClicked: dispute.close()

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: Icons.lucide("x")
                        size: 20
                        color: Theme.colors.textSecondary
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: !dispute.submitted
                spacing: 12

                Label {
                    Layout.fillWidth: true
                    text: qsTr("Please provide details about your dispute. Our support team will get back to you shortly.")
                    color: Theme.colors.textSecondary
                    font.pixelSize: 14
                    wrapMode: Text.WordWrap
                }
                OrderSheetField {
                    objectName: "disputeSubject"
                    Layout.fillWidth: true
                    label: qsTr("Subject")
                    icon: Icons.lucide("tag")
                    text: dispute.subject
                    errorText: dispute.subjectError
                    onEdited: text => dispute.subject = text
                    placeholder: qsTr("Brief summary of the issue")
                }
                OrderSheetField {
                    objectName: "disputeDescription"
                    Layout.fillWidth: true
                    label: qsTr("Description")
                    icon: Icons.lucide("file-text")
                    lines: 5
                    text: dispute.description
                    errorText: dispute.descriptionError
                    onEdited: text => dispute.description = text
                    placeholder: qsTr("Detailed explanation of the dispute")
                }
                Button {
                    id: submit

                    objectName: "disputeSubmit"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 50
                    enabled: !dispute.submitting
                    Accessible.name: qsTr("Submit Dispute")
                    onClicked: dispute.submit()

                    background: Rectangle {
                        radius: 8
                        color: Theme.colors.primary
                        opacity: submit.enabled ? 1 : 0.5
                    }
                    contentItem: Item {
                        implicitHeight: 24

                        ProgressSpinner {
                            anchors.centerIn: parent
                            visible: dispute.submitting
                            size: 20
                            color: "white"
                        }
                        Label {
                            anchors.centerIn: parent
                            visible: !dispute.submitting
                            text: qsTr("Submit Dispute")
                            color: "white"
                            font.pixelSize: 16
                            font.weight: Font.Bold
                        }
                    }
                }
            }

            Rectangle {
                objectName: "disputeSubmitted"
                Layout.fillWidth: true
                visible: dispute.submitted
                implicitHeight: done.implicitHeight + 40
                radius: Theme.components.cardRadius
                color: Qt.alpha(Theme.colors.success, 0.1)
                border.width: 1
                border.color: Qt.alpha(Theme.colors.success, 0.3)

                ColumnLayout {
                    id: done

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 20
                    spacing: 12

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 56
                        implicitHeight: 56
                        radius: 28
                        color: Theme.colors.success

                        AppIcon {
                            anchors.centerIn: parent
                            iconData: Icons.lucide("check-circle")
                            size: 30
                            color: "white"
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Dispute Submitted Successfully!")
                        color: Theme.colors.textPrimary
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: ticket.implicitHeight + 24
                        radius: 8
                        color: Theme.colors.card

                        ColumnLayout {
                            id: ticket

                            anchors.centerIn: parent
                            spacing: 6

                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: qsTr("Your Ticket ID")
                                color: Theme.colors.textSecondary
                                font.pixelSize: 12
                            }
                            Text {
                                objectName: "ticketId"
                                Layout.alignment: Qt.AlignHCenter
                                textFormat: Text.PlainText
                                text: dispute.ticketId
                                color: Theme.text.primary
                                font.pixelSize: 24
                                font.weight: Font.Bold
                            }
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                implicitWidth: keep.implicitWidth + 20
                                implicitHeight: keep.implicitHeight + 8
                                radius: height / 2
                                color: Qt.alpha(Theme.colors.primary, 0.12)

                                Text {
                                    id: keep

                                    anchors.centerIn: parent
                                    text: qsTr("Keep this ID for future reference")
                                    color: Theme.text.primary
                                    font.pixelSize: 11
                                }
                            }
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Our support team will review your dispute and get back to you shortly.")
                        color: Theme.colors.textSecondary
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                    Button {
                        objectName: "disputeClose"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 50
                        Accessible.name: qsTr("Close")
                        onClicked: dispute.close()

                        background: Rectangle {
                            radius: 8
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.colors.primary
                        }
                        contentItem: Label {
                            text: qsTr("Close")
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: Theme.text.primary
                            font: Theme.current.font("button")
                        }
                    }
                }
            }
        }
    }
}
