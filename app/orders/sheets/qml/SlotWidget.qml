pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The appointment slot picker of one order: a gradient header with the close button, the
// bookable dates as chips in a row that scrolls sideways, and the slots of the selected date, one
// grid per shift, in a column that scrolls. It books and closes nothing: the opener's callbacks
// decide.
Item {
    id: picker

    required property orderRecord order
    property string initialDate
    property string initialSlotId
    required property SlotWidgetCallbacks callbacks
    // The media of the page that opened the picker; the presenter hands it over.
    property ResponsiveContext media
    // What its popup is named by.
    readonly property string title: slots.title

    objectName: "SlotWidget"
    implicitHeight: slots.pickerHeight
    clip: true

    SlotWidgetState {
        id: slots

        order: picker.order
        initialDate: picker.initialDate
        initialSlotId: picker.initialSlotId
        callbacks: picker.callbacks
        view: picker
        media: picker.media
        Component.onCompleted: start()
    }

    PartlyRoundedRectangle {
        anchors.fill: parent
        roundedEdge: Qt.TopEdge
        radius: Theme.components.sheetRadius
        color: Theme.colors.surface
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DiagonalGradient {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            begin: Theme.colors.primary
            end: Theme.colors.accent
            radius: Theme.components.sheetRadius
            bottomRadius: 0

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                spacing: 10

                AppIcon {
                    iconData: Icons.lucide("calendar-clock")
                    color: "white"
                    size: 20
                }
                AppText {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: slots.title
                    color: "white"
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "slotPickerClose"
                    Accessible.name: qsTr("Close")
                    onClicked: slots.close()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("x")
                        color: "white"
                        size: 20
                    }
                }
            }
        }

        Column {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: slots.datesLoading
            topPadding: 80
            spacing: 12

            AppBusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: visible
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: slots.loadingText
                color: Theme.text.textSecondary
                font.pixelSize: 14
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            visible: !slots.datesLoading
            spacing: 12

            RowLayout {
                spacing: 8

                AppIcon {
                    iconData: Icons.lucide("calendar")
                    color: Theme.colors.primary
                    size: 16
                }
                AppText {
                    textFormat: Text.PlainText
                    text: slots.dateTitle
                    color: Theme.colors.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }

            ListView {
                id: dateRow

                objectName: "slotDates"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                model: slots.dateChips

                // A vertical wheel scrolls the days too; a fade where more lie.
                SidewaysWheel {
                    flickable: dateRow
                }
                ScrollEdges {
                    flickable: dateRow
                    color: Theme.colors.surface
                }

                delegate: Item {
                    id: dateCell

                    required property slotDateChip modelData
                    readonly property bool selected: modelData.value === slots.selectedDate

                    width: chipBox.width + 6
                    height: dateRow.height

                    Rectangle {
                        anchors.fill: chipBox
                        anchors.topMargin: 3
                        anchors.bottomMargin: -3
                        radius: chipBox.radius
                        color: Theme.colors.shadow
                        opacity: 0.18
                        visible: dateCell.selected
                    }
                    DiagonalGradient {
                        anchors.fill: chipBox
                        radius: chipBox.radius
                        begin: Theme.colors.primary
                        end: Theme.colors.accent
                        visible: dateCell.selected
                    }
                    Rectangle {
                        id: chipBox

                        objectName: "slotDate:" + dateCell.modelData.value
                        y: 4
                        width: label.implicitWidth + 28
                        height: 36
                        radius: 18
                        color: dateCell.selected ? "transparent" : Theme.colors.card
                        border.width: dateCell.selected ? 2 : 1
                        border.color: dateCell.selected ? Theme.colors.primary : Theme.colors.border
                        activeFocusOnTab: true
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: dateCell.modelData.label
                        Accessible.checkable: true
                        Accessible.checked: dateCell.selected
                        Accessible.onPressAction: slots.tapDate(dateCell.modelData.index)
                        Accessible.onToggleAction: slots.tapDate(dateCell.modelData.index)
                        Keys.onReturnPressed: slots.tapDate(dateCell.modelData.index)
                        Keys.onSpacePressed: slots.tapDate(dateCell.modelData.index)

                        AppText {
                            id: label

                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: dateCell.modelData.label
                            color: dateCell.selected ? "white" : Theme.colors.textPrimary
                            font.pixelSize: 13
                            font.weight: dateCell.selected ? Font.Bold : Font.Normal
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: slots.tapDate(dateCell.modelData.index)
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                AppBusyIndicator {
                    anchors.centerIn: parent
                    visible: slots.slotArea === SlotWidgetState.Loading
                    running: visible
                }

                StateMessageFrame {
                    objectName: "slotsEmpty"
                    anchors.fill: parent
                    visible: slots.slotArea === SlotWidgetState.Empty
                    icon: Icons.lucide("calendar")
                    iconColor: Theme.colors.warning
                    circleFill: Qt.alpha(Theme.colors.warning, 0.1)
                    circleBorder: Qt.alpha(Theme.colors.warning, 0.2)
                    title: slots.emptyTitle
                    message: slots.emptyMessage
                }

                Flickable {
                    id: slotList

                    objectName: "slotList"
                    anchors.fill: parent
                    visible: slots.slotArea === SlotWidgetState.List
                    contentWidth: width
                    contentHeight: sectionColumn.height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    ScrollBar.vertical: ScrollBar {
                    }

                    Column {
                        id: sectionColumn

                        width: slotList.width
                        spacing: 16

                        Repeater {
                            model: slots.sections

                            delegate: Column {
                                id: section

                                required property slotShiftSection modelData

                                width: sectionColumn.width
                                spacing: 8

                                Row {
                                    spacing: 6

                                    AppIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        iconData: Icons.lucide("clock")
                                        color: Theme.text.textSecondary
                                        size: 14
                                    }
                                    AppText {
                                        textFormat: Text.PlainText
                                        text: section.modelData.name
                                        color: Theme.text.textSecondary
                                        font.pixelSize: 13
                                        font.weight: Font.DemiBold
                                    }
                                }

                                Grid {
                                    id: grid

                                    readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

                                    width: section.width - 4
                                    columns: slots.columns
                                    columnSpacing: 8
                                    rowSpacing: 8

                                    Repeater {
                                        model: section.modelData.cells

                                        delegate: SlotCellView {
                                            pickedId: slots.shownPickedSlotId
                                            width: grid.cellWidth
                                            height: grid.cellWidth / 2.2
                                            onTapped: (shiftIndex, slotIndex) => slots.tapSlot(shiftIndex, slotIndex)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
