import QtQuick
import QtQuick.Controls
import Halvo

// The download button of the period card: a 34-square icon button when compact, else a pill with
// the icon and "Download"; while exporting a small spinner (and "Exporting…") in their place.
AbstractButton {
    id: button

    required property LabSalesReportScreenState report
    readonly property reportTokens tokens: report.tokens
    readonly property bool compact: report.compact

    objectName: "salesDownload"
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 34
    leftPadding: compact ? 9 : 12
    rightPadding: leftPadding
    hoverEnabled: true
    ToolTip.visible: compact && hovered
    ToolTip.text: qsTr("Download report")
    Accessible.name: ToolTip.text
    onClicked: report.download()

    background: Rectangle {
        radius: button.compact ? 10 : height / 2
        color: Qt.rgba(button.tokens.colors.primary.r, button.tokens.colors.primary.g,
            button.tokens.colors.primary.b, button.hovered ? 0.16 : 0.1)
    }

    contentItem: Row {
        spacing: 6

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16

            AppIcon {
                anchors.centerIn: parent
                visible: !button.report.exporting
                iconData: Icons.lucide("download")
                color: button.tokens.colors.primary
                size: 16
            }
            ProgressSpinner {
                anchors.centerIn: parent
                visible: button.report.exporting
                size: 14
                strokeWidth: 2
                color: button.tokens.colors.primary
            }
        }
        Label {
            objectName: "salesDownloadText"
            anchors.verticalCenter: parent.verticalCenter
            visible: !button.compact
            textFormat: Text.PlainText
            text: button.report.exporting ? qsTr("Exporting\u2026") : qsTr("Download")
            color: button.tokens.text.primary
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
}
