import QtQuick
import QtQuick.Controls
import Halvo

// The sales report header's expanding background: the icon tile, "Sales Report", the lab's name
// and the report's date range.
Row {
    id: heading

    required property LabSalesReportScreenState report

    spacing: 14

    DiagonalGradient {
        width: 56
        height: 56
        radius: 16
        begin: heading.report.tokens.colors.primaryGradient.begin
        end: heading.report.tokens.colors.primaryGradient.end

        AppIcon {
            anchors.centerIn: parent
            iconData: Icons.lucide("activity")
            color: "white"
            size: 26
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: heading.width - 56 - heading.spacing
        spacing: 2

        Label {
            width: parent.width
            text: qsTr("Sales Report")
            color: heading.report.tokens.colors.textPrimary
            font.pixelSize: heading.report.desktop ? 22 : 19
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            objectName: "salesLabName"
            width: parent.width
            textFormat: Text.PlainText
            text: heading.report.labName
            color: Theme.text.textSecondary
            font.pixelSize: 14
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Label {
            objectName: "salesHeaderRange"
            width: parent.width
            textFormat: Text.PlainText
            text: heading.report.dateRange
            color: Theme.text.textSecondary
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }
}
