pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The "Update Operational Status" dialog, drawn by the window's presenter over its form: the
// status grid, the duration options of a temporary unavailability, the reason and the buttons.
// The close button, a tap outside and Escape close it without a result.
Item {
    id: host

    required property PresentationRequest request
    readonly property var content: request.contentProperties
    readonly property LabAvailabilityUpdateDialogState form: content.form

    Binding {
        target: host.form
        property: "view"
        value: dialog.contentItem
    }

    Connections {
        target: host.form

        function onCloseRequested() {
            dialog.close();
        }
    }

    AppDialog {
        id: dialog

        objectName: "availabilityUpdateDialog"
        title: qsTr("Update Operational Status")
        parent: Overlay.overlay
        width: Math.min(520, parent ? parent.width - 32 : 520)
        height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
        padding: 20
        topPadding: 20
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        header: null

        contentItem: Flickable { // qmllint disable deferred-property-id
            id: scroller

            implicitHeight: body.implicitHeight
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {
                id: bodyBar
            }

            ColumnLayout {
                id: body

                // The scroll bar gets a lane of its own beside the form.
                width: scroller.width - (bodyBar.size < 1 ? bodyBar.width + 4 : 0)
                spacing: 12

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            Layout.fillWidth: true
                            text: dialog.title
                            font: Theme.current.font("titleLarge")
                            color: Theme.colors.textPrimary
                            wrapMode: Text.WordWrap
                        }
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Change how this lab appears to customers")
                            font: Theme.current.font("bodySmall")
                            color: Theme.text.textSecondary
                            wrapMode: Text.WordWrap
                        }
                    }
                    AppIconButton {
                        objectName: "availabilityDialogClose"
                        Accessible.name: qsTr("Close")
                        Layout.alignment: Qt.AlignTop
                        onClicked: host.request.dismiss()

                        contentItem: AppIcon {
                            iconData: Icons.lucide("x")
                            color: Theme.text.textSecondary
                            size: 20
                        }
                    }
                }

                Label {
                    text: qsTr("Operational Status")
                    font: Theme.current.font("titleSmall")
                    color: Theme.colors.textPrimary
                }

                GridLayout {
                    id: grid

                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 8

                    Repeater {
                        model: host.form.statusTiles

                        delegate: Rectangle {
                            id: tile

                            required property availabilityStatusTile modelData
                            readonly property color tone: host.form.statusColorForDisplay(modelData.value,
                                Theme.dark)
                            readonly property color shown: modelData.selected ? tone : Theme.colors.textSecondary

                            objectName: "availabilityStatus:" + modelData.value
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: 48
                            radius: 10
                            color: modelData.selected ? Qt.rgba(tone.r, tone.g, tone.b, 0.12) : "transparent"
                            border.width: modelData.selected ? 2 : 1
                            border.color: modelData.selected ? tone : Theme.colors.border

                            Behavior on color {
                                ColorAnimation {
                                    duration: 200
                                }
                            }
                            Behavior on border.color {
                                ColorAnimation {
                                    duration: 200
                                }
                            }

                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                anchors.rightMargin: 8
                                spacing: 8

                                AppIcon {
                                    iconData: tile.modelData.icon
                                    color: tile.shown
                                    size: 20
                                }
                                Label {
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    text: tile.modelData.title
                                    font.family: Theme.current.font("bodyMedium").family
                                    font.pixelSize: Theme.current.font("bodyMedium").pixelSize
                                    font.weight: tile.modelData.selected ? Font.DemiBold : Font.Normal
                                    color: Theme.current.textShade(tile.shown)
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                            }
                            ChoiceTapArea {
                                anchors.fill: parent
                                radius: tile.radius
                                enabled: !host.form.busy
                                name: tile.modelData.title
                                checked: tile.modelData.selected
                                onActivated: host.form.selectStatus(tile.modelData.value)
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "availabilityTemporaryOptions"
                    Layout.fillWidth: true
                    visible: host.form.showsTemporaryOptions
                    implicitHeight: options.implicitHeight + 24
                    radius: 10
                    color: Qt.rgba(Theme.colors.warning.r, Theme.colors.warning.g, Theme.colors.warning.b, 0.1)
                    border.width: 1
                    border.color: Qt.rgba(Theme.colors.warning.r, Theme.colors.warning.g, Theme.colors.warning.b, 0.4)

                    ColumnLayout {
                        id: options

                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 10

                        RowLayout {
                            spacing: 6

                            AppIcon {
                                iconData: Icons.lucide("timer")
                                color: Theme.colors.warning
                                size: 18
                            }
                            Label {
                                text: qsTr("Duration")
                                font: Theme.current.font("titleSmall")
                                color: Theme.colors.textPrimary
                            }
                        }

                        Flow {
                            Layout.fillWidth: true
                            spacing: 8

                            Repeater {
                                model: host.form.presetChips

                                // A selectable chip: filled in the warning colour when chosen.
                                delegate: AbstractButton {
                                    id: chip

                                    required property durationPresetChip modelData

                                    objectName: "durationPreset:" + modelData.value
                                    text: modelData.label
                                    checkable: true
                                    checked: modelData.selected
                                    implicitWidth: contentItem.implicitWidth + 28
                                    implicitHeight: 34
                                    onClicked: host.form.togglePreset(modelData.value)

                                    background: Rectangle {
                                        radius: 17
                                        // The warning's shade that the white label reads on.
                                        color: chip.modelData.selected ? Theme.current.fill(Theme.colors.warning) : Theme.colors.surface
                                        border.width: 1
                                        border.color: chip.modelData.selected ? Theme.colors.warning : Theme.colors.border
                                        opacity: chip.hovered && !chip.modelData.selected ? 0.85 : 1
                                    }
                                    contentItem: Label {
                                        textFormat: Text.PlainText
                                        text: chip.text
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        font: Theme.current.font("labelLarge")
                                        color: chip.modelData.selected ? "white" : Theme.colors.textPrimary
                                    }
                                }
                            }
                        }

                        Rectangle {
                            objectName: "availabilityCustom"
                            Layout.fillWidth: true
                            visible: host.form.showsCustom
                            implicitHeight: custom.implicitHeight + 20
                            radius: 8
                            color: Theme.colors.surface
                            border.width: 1
                            border.color: Theme.colors.border

                            ColumnLayout {
                                id: custom

                                x: 10
                                y: 10
                                width: parent.width - 20
                                spacing: 8

                                Label {
                                    text: qsTr("Custom date & time")
                                    font: Theme.current.font("labelLarge")
                                    color: Theme.colors.textPrimary
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 8

                                    AppIconTextButton {
                                        objectName: "availabilityPickDate"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        iconData: Icons.lucide("calendar")
                                        text: host.form.dateButtonText
                                        borderColor: Theme.colors.primary
                                        onClicked: host.form.selectDate()
                                    }
                                    AppIconTextButton {
                                        objectName: "availabilityPickTime"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        iconData: Icons.lucide("clock")
                                        text: host.form.timeButtonText
                                        borderColor: Theme.colors.primary
                                        onClicked: host.form.selectTime()
                                    }
                                }
                                Label {
                                    objectName: "availabilityUntil"
                                    Layout.fillWidth: true
                                    visible: text.length > 0
                                    textFormat: Text.PlainText
                                    text: host.form.untilText
                                    font: Theme.current.font("bodySmall")
                                    color: Theme.text.textSecondary
                                    wrapMode: Text.WordWrap
                                }
                            }
                        }

                        Label {
                            objectName: "availabilityPresetLine"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            textFormat: Text.PlainText
                            text: host.form.presetText
                            font: Theme.current.font("bodySmall")
                            color: Theme.text.textSecondary
                        }
                    }
                }

                Label {
                    objectName: "availabilityReasonLabel"
                    textFormat: Text.PlainText
                    text: host.form.reasonLabel
                    font: Theme.current.font("titleSmall")
                    color: Theme.colors.textPrimary
                }
                ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 84

                    TextArea {
                        id: reasonField

                        objectName: "availabilityReasonField"
                        Accessible.name: placeholderText
                        text: host.form.reason
                        placeholderText: host.form.hintText
                        wrapMode: TextEdit.Wrap
                        color: Theme.colors.textPrimary
                        placeholderTextColor: Theme.text.textHint
                        onTextChanged: host.form.reason = text
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    AppTextButton {
                        objectName: "availabilityCancel"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        enabled: !host.form.busy
                        textColor: Theme.text.textSecondary
                        text: qsTr("Cancel")
                        onClicked: host.request.dismiss()
                    }
                    AppFilledButton {
                        id: updateButton

                        objectName: "availabilityUpdate"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        enabled: !host.form.busy
                        fillColor: host.form.buttonColor(Theme.dark)
                        labelColor: host.form.buttonForegroundColor(Theme.dark)
                        text: host.form.buttonText
                        onClicked: host.form.handleUpdate()

                        contentItem: Item { // qmllint disable deferred-property-id
                            implicitWidth: buttonLabel.implicitWidth
                            implicitHeight: buttonLabel.implicitHeight

                            Label {
                                id: buttonLabel

                                anchors.centerIn: parent
                                visible: !host.form.busy
                                textFormat: Text.PlainText
                                text: updateButton.text
                                font: updateButton.font
                                color: updateButton.labelColor
                            }
                            ProgressSpinner {
                                anchors.centerIn: parent
                                visible: host.form.busy
                                color: updateButton.labelColor
                                size: 18
                            }
                        }
                    }
                }
            }
        }

        onClosed: host.request.finish()
        Component.onCompleted: open()
    }

    Connections {
        target: host.request

        function onCloseRequested() {
            dialog.close();
        }
    }
}
