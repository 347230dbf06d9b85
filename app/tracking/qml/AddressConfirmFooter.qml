import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The picker's footer: the selected point's address on at most two lines and the confirm button
// across the full width.
Rectangle {
    id: footer

    property string addressText

    signal confirmRequested

    implicitHeight: column.implicitHeight + 32
    border.color: Theme.colors.border

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            AppIcon {
                Layout.alignment: Qt.AlignTop
                iconData: Icons.lucide("map-pin")
                size: 22
                color: Theme.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                AppText {
                    text: qsTr("Selected Location")
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                AppText {
                    objectName: "pickerAddress"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: footer.addressText
                    color: Theme.colors.textPrimary
                    font.pixelSize: 15
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }

        AppFilledButton {
            objectName: "pickerConfirm"
            Layout.fillWidth: true
            text: qsTr("Confirm Location")
            onClicked: footer.confirmRequested()
        }
    }
}
