pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// One lab of the directory: logo, name and status, e-mail, phone and address, and the number of
// documents. The whole card is one tap target; the directory decides what a tap does.
Item {
    id: card

    required property labCard model

    signal tapped

    implicitWidth: 320
    implicitHeight: content.implicitHeight + 32

    // A soft shadow under the card.
    Rectangle {
        anchors.fill: frame
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: frame.radius
        color: Theme.colors.shadow
        opacity: 0.18
    }

    Rectangle {
        id: frame

        anchors.fill: parent
        radius: Theme.components.cardRadius
        color: Theme.colors.card
        border.width: 1
        border.color: Qt.alpha(Theme.colors.border, 0.6)
    }

    TapArea {
        id: tap

        anchors.fill: parent
        radius: frame.radius
        name: card.model.name
        description: card.model.statusLabel
        onActivated: card.tapped()
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 10
                color: Qt.alpha(Theme.colors.primary, 0.1)

                LabLogo {
                    anchors.centerIn: parent
                    source: card.model.logo
                    hasLogo: card.model.hasLogo
                    fallbackIcon: card.model.labIcon
                    color: Theme.colors.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                ElidedText {
                    objectName: "labName"
                    Layout.fillWidth: true
                    text: card.model.name
                    color: Theme.colors.textPrimary
                    font.pixelSize: 15
                    font.bold: true
                }
                LabStatusChip {
                    objectName: "labStatus"
                    label: card.model.statusLabel
                    color: card.model.statusColor
                }
            }
            AppIcon {
                iconData: card.model.arrowIcon
                color: Theme.text.textSecondary
                opacity: 0.5
                size: 16
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.colors.border
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            LabInfoRow {
                objectName: "labEmail"
                Layout.fillWidth: true
                icon: card.model.mailIcon
                iconColor: card.model.mailColor
                text: card.model.email
            }
            LabInfoRow {
                objectName: "labPhone"
                Layout.fillWidth: true
                icon: card.model.phoneIcon
                iconColor: card.model.phoneColor
                text: card.model.phone
            }
            LabInfoRow {
                objectName: "labAddress"
                Layout.fillWidth: true
                icon: card.model.addressIcon
                iconColor: card.model.addressColor
                text: card.model.address
                maxLines: 2
            }
        }

        RowLayout {
            objectName: "labDocuments"
            Layout.fillWidth: true
            visible: card.model.showsFooter
            spacing: 6

            AppIcon {
                iconData: card.model.documentIcon
                color: Theme.text.textSecondary
                size: 13
            }
            AppText {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.model.documents
                color: Theme.text.textSecondary
                font.pixelSize: 11
            }
        }
    }
}
