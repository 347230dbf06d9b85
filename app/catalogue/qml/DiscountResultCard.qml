pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The result of the last successful run: its counts and any errors it reported.
Rectangle {
    id: card

    required property ApplyDiscountTabState tab

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Qt.alpha(Theme.colors.success, 0.1)
    border.color: Qt.alpha(Theme.colors.success, 0.3)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            spacing: 8

            AppIcon {
                iconData: Icons.lucide("circle-check-big")
                color: Theme.colors.success
                size: 20
            }
            Label {
                text: qsTr("Discount applied")
                font.bold: true
                color: Theme.text.success
            }
        }

        RowLayout {
            Layout.fillWidth: true

            DiscountStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Total")
                value: card.tab.resultTotal
            }
            DiscountStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Updated")
                value: card.tab.resultUpdated
            }
            DiscountStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Skipped")
                value: card.tab.resultSkipped
            }
        }

        Repeater {
            model: card.tab.resultErrors

            delegate: Label {
                required property string modelData

                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: modelData
                color: Theme.text.error
                wrapMode: Text.Wrap
            }
        }
    }
}
