import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One panel doctor: the name in bold, the speciality and the address when there are, then
// "Edit" and "Delete".
Rectangle {
    id: root

    property panelDoctorCard card

    signal editRequested()
    signal deleteRequested()

    objectName: "panelDoctor:" + card.name
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.colors.surface
    border.width: 1
    border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.25)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppIcon {
                iconData: Icons.lucideGlyph(0xE19F)
                color: Theme.colors.primary
                size: 18
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.card.name
                font.family: Theme.current.font("titleSmall").family
                font.pixelSize: Theme.current.font("titleSmall").pixelSize
                font.bold: true
                color: Theme.colors.textPrimary
                elide: Text.ElideRight
            }
        }
        Label {
            Layout.fillWidth: true
            visible: root.card.speciality.length > 0
            textFormat: Text.PlainText
            text: root.card.speciality
            font: Theme.current.font("bodySmall")
            color: Theme.text.textSecondary
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.card.address.length > 0
            spacing: 6

            AppIcon {
                Layout.alignment: Qt.AlignTop
                iconData: Icons.lucideGlyph(0xE111)
                color: Theme.text.textSecondary
                size: 14
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.card.address
                font: Theme.current.font("labelSmall")
                color: Theme.text.textSecondary
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 8

            AppIconTextButton {
                objectName: "panelDoctorEdit"
                Layout.fillWidth: true
                text: qsTr("Edit")
                iconData: Icons.lucideGlyph(0xE172)
                iconSize: 16
                font: Theme.current.font("labelLarge")
                topPadding: 6
                bottomPadding: 6
                borderColor: Qt.alpha(Theme.colors.primary, 0.5)
                onClicked: root.editRequested()
            }
            AppIconTextButton {
                objectName: "panelDoctorDelete"
                Layout.fillWidth: true
                text: qsTr("Delete")
                iconData: Icons.lucideGlyph(0xE18E)
                iconSize: 16
                textColor: Theme.colors.error
                font: Theme.current.font("labelLarge")
                topPadding: 6
                bottomPadding: 6
                borderColor: Qt.alpha(Theme.colors.error, 0.5)
                onClicked: root.deleteRequested()
            }
        }
    }
}
