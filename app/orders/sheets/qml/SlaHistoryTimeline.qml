pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// The finished SLA timers in one card: a dot per row joined by a thin line, the name and its
// status chip, the duration line and the time since completion.
Rectangle {
    id: timeline

    property var rows: []
    property semanticColors colors

    implicitHeight: list.implicitHeight + 24
    radius: 10
    color: timeline.colors.card
    border.width: 1
    border.color: Qt.alpha(timeline.colors.border, 0.6)

    ColumnLayout {
        id: list

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 12
        spacing: 0

        Repeater {
            model: timeline.rows

            delegate: RowLayout {
                id: row

                required property slaHistoryRow modelData

                objectName: "slaHistoryRow"
                Layout.fillWidth: true
                spacing: 12

                Item {
                    Layout.fillHeight: true
                    implicitWidth: 12

                    Rectangle {
                        id: dot

                        y: 3
                        width: 12
                        height: 12
                        radius: 6
                        color: row.modelData.color
                    }
                    Rectangle {
                        visible: !row.modelData.last
                        anchors.horizontalCenter: dot.horizontalCenter
                        anchors.top: dot.bottom
                        anchors.bottom: parent.bottom
                        width: 2
                        color: Qt.alpha(timeline.colors.border, 0.9)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.bottomMargin: row.modelData.last ? 0 : 14
                    spacing: 4

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        AppText {
                            objectName: "slaHistoryName"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: row.modelData.name
                            color: timeline.colors.textPrimary
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            implicitWidth: statusText.implicitWidth + 12
                            implicitHeight: statusText.implicitHeight + 4
                            radius: 6
                            color: Qt.alpha(row.modelData.color, 0.15)

                            AppText {
                                id: statusText

                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: row.modelData.status
                                color: Theme.current.textShade(row.modelData.color)
                                font.pixelSize: 10
                                font.weight: Font.Bold
                            }
                        }
                    }
                    AppText {
                        objectName: "slaHistoryDuration"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        textFormat: Text.PlainText
                        text: row.modelData.duration
                        color: Theme.current.textShade(row.modelData.durationColor)
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        textFormat: Text.PlainText
                        text: row.modelData.time
                        color: Theme.current.textShade(Theme.text.textSecondary)
                        font.pixelSize: 11
                    }
                }
            }
        }
    }
}
