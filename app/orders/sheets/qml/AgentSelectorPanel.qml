pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The list of a lab's agents to pick one from, 520 high: the title and a close button; a spinner
// while loading, the failure with "Retry", the empty text, or one radio row per agent; once one
// is chosen, "Assign " and the name. It closes nothing itself: `selected` and `closed` tell the
// caller.
Item {
    id: panel

    required property AgentSelectorState selector
    // What its popup is named by.
    readonly property string title: selector.title

    signal selected(agentOption option)
    signal closed

    implicitWidth: 420
    implicitHeight: 520
    Component.onCompleted: selector.startFetch()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true

            AppText {
                objectName: "selectorTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: panel.selector.title
                color: Theme.colors.textPrimary
                font.pixelSize: 18
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "selectorClose"
                Accessible.name: qsTr("Close")
                onClicked: panel.closed()

                contentItem: AppIcon {
                    iconData: Icons.lucide("x")
                    color: Theme.text.textSecondary
                    size: 20
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ProgressSpinner {
                objectName: "selectorSpinner"
                anchors.centerIn: parent
                size: 32
                color: Theme.colors.accent
                visible: panel.selector.loading
            }
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 8
                visible: panel.selector.error !== ""

                AppText {
                    objectName: "selectorError"
                    width: parent.width
                    textFormat: Text.PlainText
                    text: panel.selector.error
                    color: Theme.text.error
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                AppTextButton {
                    objectName: "selectorRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: panel.selector.retryText
                    textColor: Theme.colors.accent
                    onClicked: panel.selector.startFetch()
                }
            }
            AppText {
                objectName: "selectorEmpty"
                anchors.centerIn: parent
                visible: panel.selector.showsEmpty
                textFormat: Text.PlainText
                text: panel.selector.emptyText
                color: Theme.text.textSecondary
                font.pixelSize: 14
            }
            ListView {
                id: list

                objectName: "selectorList"
                anchors.fill: parent
                visible: panel.selector.showsList
                clip: true
                model: panel.selector.rows
                boundsBehavior: Flickable.StopAtBounds

                ScrollBar.vertical: ScrollBar {
                }

                delegate: RadioDelegate {
                    id: row

                    required property agentOptionRow modelData

                    objectName: "agentOption:" + modelData.index
                    focusPolicy: Qt.StrongFocus
                    width: list.width
                    text: modelData.label
                    checked: modelData.chosen
                    autoExclusive: false
                    onClicked: panel.selector.choose(modelData.index)

                    contentItem: Text {
                        leftPadding: row.indicator.width + row.spacing
                        textFormat: Text.PlainText
                        text: row.text
                        color: row.modelData.chosen ? Theme.text.accent : Theme.colors.textPrimary
                        font.pixelSize: 14
                        font.weight: row.modelData.chosen ? Font.DemiBold : Font.Normal
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    indicator: Rectangle {
                        x: row.leftPadding
                        y: (row.height - height) / 2
                        implicitWidth: 20
                        implicitHeight: 20
                        radius: 10
                        color: "transparent"
                        border.width: 2
                        border.color: row.modelData.chosen ? Theme.colors.accent : Theme.colors.textSecondary

                        Rectangle {
                            anchors.centerIn: parent
                            width: 10
                            height: 10
                            radius: 5
                            visible: row.modelData.chosen
                            color: Theme.colors.accent
                        }
                    }
                }
            }
        }
        AppFilledButton {
            id: assign

            objectName: "selectorAssign"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            visible: panel.selector.hasChoice
            text: panel.selector.assignText
            onClicked: panel.selected(panel.selector.choice)

            contentItem: Text {
                textFormat: Text.PlainText
                text: panel.selector.assignText
                color: assign.labelColor
                font.pixelSize: 15
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Rectangle {
                radius: 10
                color: assign.drawnFill
            }
        }
    }
}
