pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The order's workflow: the allowed events as "Quick Actions" with their count, a divider, and
// the enabled tools (four, then "+N more tools" and "Show less"). Takes no space without either.
OrderCardFrame {
    id: card

    property orderRecord order
    readonly property alias cardState: actions

    // The page's state, which takes the order the card changed.
    property SingleOrderScreenState page

    objectName: "OrderActionsCard"
    visible: actions.shown
    implicitHeight: actions.shown ? column.height + 32 : 0

    OrderActionsCardState {
        id: actions

        order: card.order
        view: card
        page: card.page
    }

    Column {
        id: column

        width: parent.width
        spacing: 12

        OrderSectionHeader {
            width: parent.width
            visible: actions.hasEvents
            icon: Icons.lucide("activity")
            title: actions.eventsTitle
            color: Theme.colors.primary
            isLight: card.isLight

            Rectangle {
                objectName: "eventCount"
                // Implicit sizes: the header makes room by them.
                implicitWidth: Math.max(24, countText.implicitWidth + 12)
                implicitHeight: 22
                radius: 11
                color: Qt.alpha(Theme.colors.primary, 0.12)

                AppText {
                    id: countText

                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: actions.eventCount
                    color: Theme.text.primary
                    font.pixelSize: 12
                    font.weight: Font.Bold
                }
            }
        }
        Flow {
            width: parent.width
            visible: actions.hasEvents
            spacing: 8

            Repeater {
                model: actions.eventChips

                delegate: OrderActionChip {
                    required property orderActionChipRow modelData

                    objectName: "eventChip:" + modelData.code
                    icon: modelData.icon
                    label: modelData.label
                    tint: modelData.color
                    primary: modelData.primary
                    loading: modelData.running
                    isLight: card.isLight
                    onTapped: actions.tapEvent(modelData.code)
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            visible: actions.showsDivider
            color: Theme.colors.divider
        }
        OrderSectionHeader {
            width: parent.width
            visible: actions.hasTools
            icon: Icons.lucide("settings")
            title: actions.toolsTitle
            color: Theme.text.textSecondary
            isLight: card.isLight
        }
        Item {
            width: parent.width
            height: tools.height
            visible: actions.hasTools
            clip: true

            Behavior on height {
                NumberAnimation {
                    duration: 250
                    easing.type: Easing.InOutQuad
                }
            }

            Flow {
                id: tools

                width: parent.width
                spacing: 8

                Repeater {
                    id: toolRepeater

                    model: actions.toolChips

                    delegate: OrderActionChip {
                        required property orderActionChipRow modelData

                        objectName: "toolChip:" + modelData.code
                        icon: modelData.icon
                        label: modelData.label
                        tint: modelData.color
                        isLight: card.isLight
                        onTapped: actions.tapTool(modelData.index)
                    }
                }
            }
        }
        AbstractButton {
            id: toggle

            objectName: "toolsToggle"
            text: actions.toggleText
            visible: actions.showsToggle
            implicitWidth: toggleRow.implicitWidth + 16
            implicitHeight: 32
            onClicked: {
                const shown = toolRepeater.count;
                actions.toggleExpanded();
                // The keyboard goes on at the first tool that came in.
                if (toggle.activeFocus && toolRepeater.count > shown)
                    toolRepeater.itemAt(shown).forceActiveFocus(Qt.TabFocusReason);
            }

            contentItem: Row { // qmllint disable deferred-property-id
                id: toggleRow

                spacing: 4
                leftPadding: 8

                AppText {
                    objectName: "toggleText"
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: actions.toggleText
                    color: Theme.text.primary
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconData: Icons.lucide("chevron-down")
                    color: Theme.colors.primary
                    size: 14
                    rotation: actions.expanded ? 180 : 0

                    Behavior on rotation {
                        NumberAnimation {
                            duration: 250
                        }
                    }
                }
            }
            background: Rectangle {
                radius: 8
                color: toggle.hovered || toggle.visualFocus ? Qt.alpha(Theme.colors.primary, 0.08) : "transparent"
            }
        }
    }
}
