pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One order of the list: the id with the service-level and status badges, the information
// chips, the order and appointment times, the tests and the order's next events as chips. A tap
// outside the chips and badges opens the order.
Rectangle {
    id: root

    required property labOrderRow row
    property LabOrdersScreenState list: null

    objectName: "labOrderCard"
    implicitHeight: content.implicitHeight + 28
    radius: 14
    color: card.cardColor
    border.width: 1
    border.color: card.borderColor

    LabOrderCardState {
        id: card

        row: root.row
        list: root.list
        view: root
    }

    TapArea {
        anchors.fill: parent
        radius: root.radius
        name: card.accessibleName
        cursorShape: Qt.ArrowCursor
        onActivated: card.open()
    }

    component InfoChip: Rectangle {
        id: chip

        required property orderCardChip modelData

        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: 24
        radius: 12
        color: Qt.alpha(modelData.color, 0.1)

        RowLayout {
            id: chipRow

            anchors.centerIn: parent
            spacing: 4

            AppIcon {
                iconData: chip.modelData.icon
                color: chip.modelData.color
                size: 12
            }
            AppText {
                textFormat: Text.PlainText
                text: chip.modelData.label
                color: Theme.current.readable(chip.modelData.color, chip.color)
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }
    }

    component LineWithIcon: RowLayout {
        id: line

        property appIconData iconData
        property string text
        property color tint

        spacing: 6

        AppIcon {
            iconData: line.iconData
            color: line.tint
            size: 13
        }
        AppText {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: line.text
            color: Theme.current.textShade(line.tint)
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }

    ColumnLayout {
        id: content

        x: 14
        y: 14
        width: root.width - 28
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                implicitWidth: 28
                implicitHeight: 28
                radius: 8
                color: Qt.alpha(Theme.colors.primary, 0.1)

                AppIcon {
                    anchors.centerIn: parent
                    iconData: Icons.lucide("shopping-bag")
                    color: Theme.colors.primary
                    size: 14
                }
            }
            AppText {
                objectName: "orderCardId"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.idText
                color: Theme.colors.textPrimary
                font.pixelSize: 14
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            SLABadge {
                visible: card.slaBreached
                breached: true
                onTapped: card.openSla()
            }
            Rectangle {
                id: statusPill

                implicitWidth: statusRow.implicitWidth + 16
                implicitHeight: 24
                radius: 12
                color: Qt.alpha(card.stageColor, 0.12)

                RowLayout {
                    id: statusRow

                    anchors.centerIn: parent
                    spacing: 6

                    Rectangle {
                        implicitWidth: 6
                        implicitHeight: 6
                        radius: 3
                        color: card.stageColor
                    }
                    AppText {
                        objectName: "orderCardStatus"
                        textFormat: Text.PlainText
                        text: card.statusLabel
                        color: Theme.current.readable(card.stageColor, statusPill.color)
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: card.infoChips

                delegate: InfoChip {
                }
            }
        }

        LineWithIcon {
            Layout.fillWidth: true
            iconData: Icons.lucide("calendar")
            text: card.orderedText
            tint: Theme.colors.textSecondary
        }
        LineWithIcon {
            Layout.fillWidth: true
            visible: card.appointmentText.length > 0
            iconData: Icons.lucide("clock")
            text: card.appointmentText
            tint: Theme.colors.textPrimary
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: tests.implicitHeight + 16
            radius: 10
            color: Qt.alpha(Theme.colors.primary, 0.05)
            border.width: 1
            border.color: Qt.alpha(Theme.colors.border, 0.6)

            ColumnLayout {
                id: tests

                x: 10
                y: 8
                width: parent.width - 20
                spacing: 4

                AppText {
                    objectName: "orderCardTests"
                    textFormat: Text.PlainText
                    text: card.testsCountText
                    color: Theme.text.textSecondary
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: card.testNames

                    delegate: LineWithIcon {
                        required property string modelData

                        Layout.fillWidth: true
                        iconData: Icons.lucideGlyph(0xE44F)
                        text: modelData
                        tint: Theme.colors.textPrimary
                    }
                }
                AppText {
                    visible: card.moreTestsText.length > 0
                    textFormat: Text.PlainText
                    text: card.moreTestsText
                    color: Theme.text.primary
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }

        Flow {
            Layout.fillWidth: true
            visible: card.eventChips.length > 0
            spacing: 8

            Repeater {
                model: card.eventChips

                delegate: AbstractButton {
                    id: chip

                    required property orderCardChip modelData
                    // The chip's colour in the shade its label reads on: white on the fill, or
                    // the colour on its light fill.
                    readonly property color ink: modelData.filled ? Theme.current.readable(modelData.color, "white")
                                                                  : Theme.current.readable(modelData.color, Qt.alpha(modelData.color, 0.08))

                    objectName: "orderEvent:" + modelData.value
                    text: modelData.label
                    enabled: !modelData.busy
                    leftPadding: modelData.filled ? 14 : 12
                    rightPadding: modelData.filled ? 14 : 12
                    topPadding: modelData.filled ? 8 : 6
                    bottomPadding: modelData.filled ? 8 : 6
                    onClicked: card.dispatchEvent(modelData.value)

                    background: Item {
                        Rectangle {
                            anchors.fill: parent
                            visible: !chip.modelData.filled
                            radius: 10
                            color: Qt.alpha(chip.modelData.color, 0.08)
                            border.width: 1
                            border.color: Qt.alpha(chip.modelData.color, 0.25)
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: chip.modelData.filled
                            radius: 10
                            gradient: Gradient {
                                orientation: Gradient.Horizontal

                                GradientStop {
                                    position: 0
                                    color: chip.ink
                                }
                                GradientStop {
                                    position: 1
                                    color: Qt.darker(chip.ink, 1.15)
                                }
                            }
                        }
                    }
                    contentItem: Item { // qmllint disable deferred-property-id
                        implicitWidth: chip.modelData.busy ? 16 : eventRow.implicitWidth
                        implicitHeight: eventRow.implicitHeight

                        ProgressSpinner {
                            anchors.centerIn: parent
                            visible: chip.modelData.busy
                            size: 14
                            color: chip.modelData.filled ? "white" : chip.ink
                        }
                        RowLayout {
                            id: eventRow

                            anchors.centerIn: parent
                            visible: !chip.modelData.busy
                            spacing: 6

                            AppIcon {
                                iconData: chip.modelData.icon
                                color: chip.modelData.filled ? "white" : chip.ink
                                size: 14
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: chip.text
                                color: chip.modelData.filled ? "white" : chip.ink
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }
        }
    }
}
