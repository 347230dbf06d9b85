pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One equal segment per step: the connecting lines, the circle (filled on the current step, a
// check on a done step, faint on a later one) and the step's name. A tap asks the form to jump.
RowLayout {
    id: indicator

    required property LabFormState formState

    spacing: 0

    Repeater {
        model: indicator.formState.steps

        delegate: Item {
            id: segment

            required property labFormStep modelData
            required property int index

            objectName: "labFormStep" + index
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: circle.height + name.implicitHeight + 6

            readonly property color lineColor: modelData.reached ? Theme.colors.primary
                                                                 : Qt.alpha(Theme.colors.border, 0.6)

            Rectangle {
                anchors.verticalCenter: circle.verticalCenter
                anchors.left: parent.left
                anchors.right: circle.left
                anchors.rightMargin: 4
                height: 2
                color: segment.lineColor
            }

            Rectangle {
                anchors.verticalCenter: circle.verticalCenter
                anchors.left: circle.right
                anchors.right: parent.right
                anchors.leftMargin: 4
                height: 2
                visible: !segment.modelData.last
                color: segment.lineColor
            }

            Rectangle {
                id: circle

                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                radius: 16
                color: segment.modelData.current ? Theme.colors.primary
                     : segment.modelData.done ? Qt.alpha(Theme.colors.primary, 0.35)
                     : Qt.alpha(Theme.colors.border, 0.35)
                border.width: segment.modelData.done ? 2 : 0
                border.color: Theme.colors.primary

                AppIcon {
                    anchors.centerIn: parent
                    iconData: Icons.lucide(segment.modelData.done ? "check" : segment.modelData.icon)
                    size: 16
                    color: segment.modelData.reached ? "white" : Theme.text.textSecondary
                }
            }

            Label {
                id: name

                anchors.top: circle.bottom
                anchors.topMargin: 6
                anchors.left: parent.left
                anchors.right: parent.right
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: segment.modelData.name
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: segment.modelData.current ? Font.DemiBold : Font.Normal
                color: segment.modelData.reached ? Theme.colors.textPrimary : Theme.text.textSecondary
            }

            ChoiceTapArea {
                anchors.fill: parent
                radius: 8
                name: segment.modelData.name
                checked: segment.modelData.current
                onActivated: indicator.formState.selectStep(segment.index)
            }
        }
    }
}
