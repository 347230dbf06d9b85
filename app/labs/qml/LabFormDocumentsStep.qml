pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Step 2: one card per document type the server asks for, with its view, upload, re-upload and
// remove actions, the verified mark or the lock.
LabFormStepPage {
    id: step

    LabFormSectionHeader {
        Layout.fillWidth: true
        icon: "file-text"
        accent: step.formState.documentsAccent
        title: qsTr("Documents")
        subtitle: qsTr("Upload required documents")
    }

    Repeater {
        model: step.formState.documentCards

        delegate: Rectangle {
            id: card

            required property labDocumentCard modelData

            objectName: "labDocument:" + modelData.slug
            Layout.fillWidth: true
            implicitHeight: cardColumn.implicitHeight + 24
            radius: 12
            color: Theme.colors.card
            border.width: 1
            border.color: modelData.hasFile ? Qt.alpha(Theme.colors.success, 0.45) : Qt.alpha(Theme.colors.border, 0.6)

            ColumnLayout {
                id: cardColumn

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 12
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: 10
                        color: Qt.alpha(card.modelData.hasFile ? Theme.colors.success : Theme.colors.primary, 0.12)

                        AppIcon {
                            anchors.centerIn: parent
                            iconData: Icons.lucide(card.modelData.hasFile ? "check" : "file-text")
                            size: 20
                            color: card.modelData.hasFile ? Theme.colors.success : Theme.colors.primary
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: card.modelData.title
                            color: Theme.colors.textPrimary
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            wrapMode: Text.WordWrap
                        }

                        Label {
                            visible: card.modelData.mandatory
                            text: qsTr("Required")
                            color: Theme.text.error
                            font.pixelSize: 12
                        }

                        Label {
                            objectName: "documentFileName"
                            Layout.fillWidth: true
                            visible: card.modelData.fileName.length > 0
                            textFormat: Text.PlainText
                            text: card.modelData.fileName
                            color: Theme.text.textSecondary
                            font.pixelSize: 12
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }

                    LabDocumentAction {
                        objectName: "viewDocument"
                        visible: card.modelData.canView
                        iconName: "eye"
                        tint: Theme.colors.primary
                        tip: qsTr("View Document")
                        onClicked: step.formState.viewDocument(card.modelData.slug)
                    }

                    AppIcon {
                        objectName: "documentVerified"
                        visible: card.modelData.verified
                        iconData: Icons.lucide("check-circle")
                        size: 20
                        color: Theme.colors.success
                    }

                    LabDocumentAction {
                        objectName: "uploadDocument"
                        visible: card.modelData.canUpload
                        iconName: "upload"
                        tint: card.modelData.hasFile ? Theme.colors.warning : Theme.colors.primary
                        tip: card.modelData.uploadLabel
                        onClicked: step.formState.uploadDocument(card.modelData.slug)
                    }

                    LabDocumentAction {
                        objectName: "removeDocument"
                        visible: card.modelData.canRemove
                        iconName: "x"
                        tint: Theme.colors.error
                        tip: qsTr("Remove")
                        onClicked: step.formState.removeDocument(card.modelData.slug)
                    }

                    AppIcon {
                        objectName: "documentLocked"
                        visible: card.modelData.locked
                        iconData: Icons.lucide("lock")
                        size: 20
                        color: Theme.text.textSecondary
                    }
                }

                RowLayout {
                    visible: card.modelData.missing
                    spacing: 6

                    AppIcon {
                        iconData: Icons.lucide("alert-circle")
                        size: 14
                        color: Theme.colors.error
                    }

                    Label {
                        text: qsTr("This document is required")
                        color: Theme.text.error
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
