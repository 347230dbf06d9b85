pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Records a finished service: the fields of the order's workflow type and the remarks. Closes
// with the returned order after a success, and with nothing from its close button.
OrderSheetFrame {
    id: sheet

    required property orderRecord order

    objectName: "CompleteServiceBottomSheet"
    title: completion.headerTitle
    subtitle: completion.headerSubtitle
    submitText: completion.submitLabel
    sheet: completion
    onSubmitClicked: completion.submit()

    CompleteServiceBottomSheetState {
        id: completion

        order: sheet.order
    }

    Repeater {
        model: completion.fields

        // One row per field; only the part of the field's kind shows.
        delegate: ColumnLayout {
            id: row

            required property var modelData

            Layout.fillWidth: true
            visible: !modelData.biopsyOnly || completion.biopsyTaken

            OrderSheetField {
                Layout.fillWidth: true
                visible: row.modelData.kind === "text"
                objectName: "field:" + row.modelData.key
                label: row.modelData.label
                lines: row.modelData.lines
                text: completion.value(row.modelData.key)
                errorText: completion.errors[row.modelData.key] ?? ""
                onEdited: text => completion.setValue(row.modelData.key, text)
            }
            Switch {
                Layout.fillWidth: true
                visible: row.modelData.kind === "switch"
                objectName: "biopsySwitch"
                text: row.modelData.label
                checked: completion.biopsyTaken
                onToggled: completion.biopsyTaken = checked
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: row.modelData.kind === "dateTime"
                spacing: 4

                Label {
                    textFormat: Text.PlainText
                    text: row.modelData.label
                    color: Theme.text.textSecondary
                    font.pixelSize: 13
                }
                AppItemDelegate {
                    objectName: "collectionTimeField"
                    Layout.fillWidth: true
                    Accessible.name: row.modelData.label
                    onClicked: picker.openPicker()

                    background: Rectangle {
                        radius: 6
                        color: "transparent"
                        border.color: Theme.colors.border
                    }
                    contentItem: RowLayout {
                        spacing: 8

                        AppIcon {
                            iconData: Icons.lucide("calendar")
                            size: 18
                            color: Theme.text.textSecondary
                        }
                        Label {
                            objectName: "collectionTimeText"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: completion.collectionTimeText
                            color: completion.hasCollectionTime ? Theme.colors.textPrimary : Theme.text.textHint
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: row.modelData.kind === "readings"
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: row.modelData.label
                        color: Theme.colors.textPrimary
                        font.bold: true
                    }
                    AppTextButton {
                        objectName: "addReading"
                        text: qsTr("Add")
                        onClicked: completion.addReading()
                    }
                }
                Repeater {
                    model: completion.readings

                    delegate: RowLayout {
                        id: reading

                        required property var modelData
                        required property int index

                        Layout.fillWidth: true
                        spacing: 8

                        // The two fields share a line: in a smaller type, so that their hints fit.
                        TextField {
                            objectName: "readingKey" + reading.index
                            Accessible.name: placeholderText
                            Layout.fillWidth: true
                            font.pixelSize: 14
                            placeholderText: qsTr("Key (e.g. Heart Rate)")
                            placeholderTextColor: Theme.text.textHint
                            text: reading.modelData.key
                            color: Theme.colors.textPrimary
                            onTextEdited: completion.setReadingKey(reading.index, text)
                        }
                        TextField {
                            objectName: "readingValue" + reading.index
                            Accessible.name: placeholderText
                            Layout.fillWidth: true
                            font.pixelSize: 14
                            placeholderText: qsTr("Value (e.g. 72 bpm)")
                            placeholderTextColor: Theme.text.textHint
                            text: reading.modelData.value
                            color: Theme.colors.textPrimary
                            onTextEdited: completion.setReadingValue(reading.index, text)
                        }
                        ToolButton {
                            objectName: "removeReading" + reading.index
                            visible: completion.canRemoveReadings
                            Accessible.name: qsTr("Remove reading")
                            onClicked: completion.removeReading(reading.index)

                            AppIcon {
                                anchors.centerIn: parent
                                iconData: Icons.lucide("x")
                                size: 18
                                color: Theme.colors.error
                            }
                        }
                    }
                }
            }
        }
    }

    OrderSheetField {
        objectName: "field:remarks"
        Layout.fillWidth: true
        label: qsTr("Remarks (optional)")
        lines: 2
        onEdited: text => completion.setValue("remarks", text)
    }

    CollectionTimePicker {
        id: picker

        form: completion
    }
}
