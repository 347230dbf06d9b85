pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Attaches a report to an order: one uploaded PDF, the tests it covers and the remarks. Closes
// with the returned order after a success, and with nothing from its close button.
OrderSheetFrame {
    id: sheet

    required property orderRecord order

    objectName: "GenerateReportBottomSheet"
    title: report.title
    subtitle: report.subtitle
    submitText: report.submitText
    submitIcon: Icons.lucide("file-check")
    hasSubmitIcon: true
    labelWhileBusy: true
    submitEnabled: report.submitEnabled
    submitColor: report.canSubmit ? Theme.colors.accent : Theme.colors.textMuted
    hint: report.hint
    sheet: report
    onSubmitClicked: report.submit()

    GenerateReportBottomSheetState {
        id: report

        order: sheet.order
    }

    // No file yet: a box to tap (idle, failed or uploading).
    AppItemDelegate {
        objectName: "uploadBox"
        Layout.fillWidth: true
        Layout.preferredHeight: 120
        visible: report.uploadLook !== "uploaded"
        enabled: report.uploadLook !== "uploading"
        Accessible.name: qsTr("Tap to upload PDF report")
        onClicked: report.pickAndUpload()

        background: Rectangle {
            radius: 10
            color: Qt.alpha(report.uploadLook === "failed" ? Theme.colors.error : Theme.colors.primary, 0.05)
            border.width: 1.5
            border.color: report.uploadLook === "failed" ? Theme.colors.error : Theme.colors.border
        }
        contentItem: ColumnLayout {
            spacing: 6

            Item {
                Layout.fillHeight: true
            }
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                visible: report.uploadLook !== "uploading"
                iconData: Icons.lucide("upload")
                size: 28
                color: report.uploadLook === "failed" ? Theme.colors.error : Theme.colors.primary
            }
            ProgressSpinner {
                Layout.alignment: Qt.AlignHCenter
                visible: report.uploadLook === "uploading"
            }
            Label {
                objectName: "uploadTitle"
                Layout.alignment: Qt.AlignHCenter
                textFormat: Text.PlainText
                text: report.uploadLook === "uploading" ? qsTr("Uploading…") : qsTr("Tap to upload PDF report")
                color: Theme.colors.textPrimary
                font.bold: true
            }
            Label {
                objectName: "uploadLine"
                Layout.fillWidth: true
                visible: report.uploadLook !== "uploading"
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: report.uploadLook === "failed" ? report.uploadError : qsTr("PDF files only")
                color: report.uploadLook === "failed" ? Theme.text.error : Theme.text.textSecondary
                font.pixelSize: 12
                wrapMode: Text.WordWrap
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    // The uploaded file.
    Rectangle {
        objectName: "uploadedFile"
        Layout.fillWidth: true
        implicitHeight: fileRow.implicitHeight + 24
        visible: report.uploadLook === "uploaded"
        radius: 10
        color: Qt.alpha(Theme.colors.success, 0.08)
        border.color: Qt.alpha(Theme.colors.success, 0.4)

        RowLayout {
            id: fileRow

            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            AppIcon {
                iconData: Icons.lucide("file-text")
                size: 28
                color: Theme.colors.success
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "uploadedFileName"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: report.fileName
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.textPrimary
                    font.bold: true
                }
                Label {
                    text: qsTr("File ready")
                    color: Theme.text.success
                    font.pixelSize: 12
                }
            }
            AppTextButton {
                objectName: "replaceFile"
                text: qsTr("Replace")
                enabled: !report.uploading
                onClicked: report.pickAndUpload()
            }
        }
    }

    ColumnLayout {
        objectName: "testSelection"
        Layout.fillWidth: true
        visible: report.hasTests
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: qsTr("Select ready tests")
                color: Theme.colors.textPrimary
                font.bold: true
            }
            AppTextButton {
                objectName: "toggleAllTests"
                text: report.toggleText
                onClicked: report.toggleAll()
            }
        }
        Repeater {
            model: report.tests

            delegate: CheckDelegate {
                id: testRow

                required property var modelData

                objectName: "testRow:" + modelData.labTestId
                focusPolicy: Qt.StrongFocus
                Layout.fillWidth: true
                // With a text the style puts the check box at the row's end, not in its middle.
                text: modelData.testName
                checked: modelData.selected
                onClicked: report.toggleTest(modelData.labTestId)

                contentItem: Label {
                    rightPadding: testRow.indicator.width + testRow.spacing
                    textFormat: Text.PlainText
                    text: testRow.text
                    color: testRow.modelData.selected ? Theme.text.accent : Theme.colors.textPrimary
                    font.weight: testRow.modelData.selected ? Font.DemiBold : Font.Normal
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Label {
            objectName: "testCount"
            visible: report.countText.length > 0
            textFormat: Text.PlainText
            text: report.countText
            color: Theme.text.textSecondary
            font.pixelSize: 12
        }
    }

    OrderSheetField {
        objectName: "field:remarks"
        Layout.fillWidth: true
        label: qsTr("Remarks (optional)")
        lines: 2
        onEdited: text => report.remarks = text
    }
}
