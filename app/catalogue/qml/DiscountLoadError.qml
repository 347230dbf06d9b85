import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A failed first load: the alert icon, the message and "Retry".
ColumnLayout {
    id: view

    property string message

    signal retry

    spacing: 12

    AppIcon {
        Layout.alignment: Qt.AlignHCenter
        iconData: Icons.lucide("alert-circle")
        color: Theme.colors.error
        size: 48
    }
    Label {
        objectName: "loadErrorText"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 420
        textFormat: Text.PlainText
        text: view.message
        color: Theme.colors.textPrimary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    AppIconTextButton {
        objectName: "loadErrorRetry"
        Layout.alignment: Qt.AlignHCenter
        iconData: Icons.lucide("refresh-cw")
        text: qsTr("Retry")
        onClicked: view.retry()
    }
}
