import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The lab page in place of a dashboard whose data is of no known kind: the error icon, the
// title in the error colour, the notice and "Retry".
Item {
    id: view

    required property SingleLabScreenState lab

    objectName: "dashboardUnavailable"
    implicitHeight: column.implicitHeight + 64

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconData: Icons.lucide("alert-circle")
            color: view.lab.tokens.colors.error
            size: 56
        }
        Label {
            objectName: "unavailableTitle"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: view.lab.unavailableTitle
            color: view.lab.tokens.text.error
            font: Theme.current.font("titleMedium")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: view.lab.unavailableMessage
            color: Theme.text.textSecondary
            font: Theme.current.font("bodyMedium")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        AppIconTextButton {
            objectName: "unavailableRetry"
            Layout.alignment: Qt.AlignHCenter
            iconData: Icons.lucide("refresh-cw")
            text: qsTr("Retry")
            textColor: Theme.colors.primary
            borderColor: Theme.colors.border
            onClicked: view.lab.refreshData()
        }
    }
}
