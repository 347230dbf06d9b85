import QtQuick
import QtQuick.Controls
import Halvo

// One line of the payout account's card: the grey label in a fixed column, then the value; or a
// divider before a section.
Item {
    id: row

    property payoutInfoLine line
    property real labelWidth: 140

    implicitHeight: line.divider ? 17 : Math.max(label.implicitHeight, value.implicitHeight) + 8

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        visible: row.line.divider
        color: Theme.colors.divider
    }

    Label {
        id: label

        objectName: "payoutInfoLabel"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: 4
        width: row.labelWidth
        visible: !row.line.divider
        textFormat: Text.PlainText
        text: row.line.label
        font: Theme.current.font("bodyMedium")
        color: Theme.text.textSecondary
        elide: Text.ElideRight
    }
    Label {
        id: value

        objectName: "payoutInfoValue"
        anchors.left: label.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 4
        visible: !row.line.divider
        textFormat: Text.PlainText
        text: row.line.value
        font: Theme.current.font("bodyMedium")
        color: Theme.colors.textPrimary
        wrapMode: Text.Wrap
    }
}
