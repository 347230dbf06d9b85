import QtQuick
import QtQuick.Layouts
import Halvo

// One step of an order's timeline: its round marker by status, the connector to the next step,
// the title with its time, the subtitle and the metadata date. `collapsed` draws the compact
// card's step (no time, no connector), `fullScreen` the full timeline's.
RowLayout {
    id: view

    required property orderTimelineRow step
    property bool collapsed: false
    property bool fullScreen: false
    readonly property bool expanded: view.fullScreen || !view.collapsed

    spacing: 16

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        spacing: 0

        Rectangle {
            objectName: "timelineMarker:" + view.step.marker
            implicitWidth: 28
            implicitHeight: 28
            radius: 14
            color: view.step.marker === "active" ? view.step.color
                 : view.step.marker === "completed" ? Qt.alpha(view.step.color, 0.2) : "transparent"
            border.color: view.step.color
            border.width: view.step.marker === "active" ? 2 : 1.5

            Rectangle {
                anchors.centerIn: parent
                visible: view.step.marker === "active"
                width: 11.2
                height: 11.2
                radius: 5.6
                color: "white"
            }
            AppIcon {
                anchors.centerIn: parent
                visible: view.step.marker === "completed"
                iconData: Icons.lucide("check")
                size: 16.8
                color: Theme.colors.success
            }
            AppIcon {
                anchors.centerIn: parent
                visible: view.step.marker === "other" && view.step.hasIcon
                iconData: view.step.icon
                size: 16.8
                color: Qt.alpha(view.step.color, 0.5)
            }
        }
        Rectangle {
            objectName: "timelineConnector"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            visible: view.step.connector && view.expanded
            implicitWidth: 2
            implicitHeight: view.fullScreen ? 40 : 60
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: view.step.color
                }
                GradientStop {
                    position: 1
                    color: view.step.connectorEnd
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        Layout.bottomMargin: view.step.last || (view.collapsed && !view.fullScreen) ? 0 : view.fullScreen ? 12 : 20
        spacing: 3

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppText {
                objectName: "timelineTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: view.step.title
                color: view.step.emphasised ? Theme.colors.textPrimary : Theme.text.textSecondary
                font.pixelSize: view.fullScreen ? 15 : 14
                font.weight: view.step.emphasised ? Font.Bold : Font.Medium
                elide: Text.ElideRight
            }
            AppText {
                objectName: "timelineTime"
                visible: view.expanded && text.length > 0
                textFormat: Text.PlainText
                text: view.step.time
                color: Theme.current.textShade(view.step.timeMuted ? Theme.text.textHint : Qt.alpha(Theme.text.textSecondary, 0.7))
                font.pixelSize: view.fullScreen ? 12 : 11
            }
        }
        AppText {
            objectName: "timelineSubtitle"
            Layout.fillWidth: true
            visible: text.length > 0
            textFormat: Text.PlainText
            text: view.step.subtitle
            color: view.step.upcoming ? Theme.text.textHint : Theme.text.textSecondary
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        RowLayout {
            visible: view.step.date.length > 0
            spacing: 5

            AppIcon {
                iconData: Icons.lucide("calendar")
                size: 12
                color: Qt.alpha(Theme.colors.textSecondary, 0.7)
            }
            AppText {
                objectName: "timelineDate"
                textFormat: Text.PlainText
                text: view.step.date
                color: Theme.current.textShade(Qt.alpha(Theme.text.textSecondary, 0.7))
                font.pixelSize: 11
            }
        }
    }
}
