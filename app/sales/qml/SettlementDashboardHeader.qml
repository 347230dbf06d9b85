import QtQuick
import QtQuick.Controls
import Halvo

// The overview's header card: a panel in the primary-to-accent gradient with the icon, the title
// over the line, "View all" and, when there is a configuration, its button.
DiagonalGradient {
    id: header

    property bool hasConfiguration: false
    property bool desktop: false

    signal viewAllRequested
    signal configurationRequested

    objectName: "settlementHeader"
    radius: 18
    label: Qt.rgba(1, 1, 1, 0.85)

    Row {
        id: lead

        anchors.left: parent.left
        anchors.leftMargin: header.desktop ? 24 : 16
        anchors.right: actions.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: header.desktop ? 52 : 44
            height: width
            radius: 14
            color: Qt.rgba(1, 1, 1, 0.18)

            AppIcon {
                anchors.centerIn: parent
                iconData: Icons.lucide("wallet")
                color: "white"
                size: header.desktop ? 26 : 22
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: lead.width - x
            spacing: 4

            Label {
                objectName: "settlementTitle"
                width: parent.width
                text: qsTr("Settlements")
                color: "white"
                font.pixelSize: header.desktop ? 26 : 21
                font.bold: true
                elide: Text.ElideRight
            }
            Label {
                width: parent.width
                text: qsTr("Track payouts, commission and invoices")
                color: Qt.rgba(1, 1, 1, 0.85)
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
    }
    Row {
        id: actions

        anchors.right: parent.right
        anchors.rightMargin: header.desktop ? 20 : 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Button {
            id: viewAll

            objectName: "viewAll"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("View all")
            onClicked: header.viewAllRequested()

            contentItem: Label {
                textFormat: Text.PlainText
                text: viewAll.text
                color: Theme.current.readable(header.drawnBegin, "white")
                font.pixelSize: 13
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitWidth: 88
                implicitHeight: 36
                radius: 10
                color: viewAll.down ? Qt.rgba(1, 1, 1, 0.8) : "white"
            }
        }
        AppIconButton {
            objectName: "configurationButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: header.hasConfiguration
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Settlement configuration")
            onClicked: header.configurationRequested()

            contentItem: AppIcon {
                iconData: Icons.lucide("settings")
                color: "white"
                size: 20
            }
        }
    }
}
