pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Every step of an order's timeline in the order received, in the filter panel's frame.
Item {
    id: panel

    property orderRecord order
    property color activeColor: Theme.colors.accent
    // What its popup is named by.
    readonly property string title: header.title

    objectName: "OrderFullTimeline"
    implicitWidth: 420
    implicitHeight: header.implicitHeight + steps.implicitHeight + 40

    OrderTimelineWidgetState {
        id: timeline

        order: panel.order
        activeColor: panel.activeColor
    }

    FilterPanelHeader {
        id: header

        width: parent.width
        title: qsTr("Order Timeline")
        icon: Icons.lucide("clock")
    }

    ScrollView {
        id: scroll

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: availableWidth
        contentHeight: steps.implicitHeight + 40
        clip: true

        ColumnLayout {
            id: steps

            x: 20
            y: 20
            width: scroll.availableWidth - 40
            spacing: 8

            Repeater {
                model: timeline.steps

                delegate: OrderTimelineStepView {
                    required property orderTimelineRow modelData

                    objectName: "timelineStep"
                    Layout.fillWidth: true
                    step: modelData
                    fullScreen: true
                }
            }
        }
    }
}
