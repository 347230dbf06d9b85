pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The Appointment Slots panel: a spinner while the shifts load, then one closed section per shift
// listing its slots, and the save bar counting the changed slots.
Item {
    id: panel

    required property string labId

    objectName: "LabAppointmentSlotSettings"

    LabAppointmentSlotSettingsState {
        id: slots

        view: panel
        labId: panel.labId
        Component.onCompleted: start()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "appointmentSlotsLoading"
                anchors.centerIn: parent
                visible: slots.isLoading
                spacing: 12

                ProgressSpinner {
                    Layout.alignment: Qt.AlignHCenter
                    size: 32
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    textFormat: Text.PlainText
                    text: slots.loadingText
                    font: Theme.current.font("bodyMedium")
                    color: Theme.text.textSecondary
                }
            }

            ErrorState {
                objectName: "appointmentSlotsFailed"
                anchors.fill: parent
                visible: slots.contentArea === ScreenState.Error
                title: slots.failedText
                error: slots.loadError
                onRetry: slots.retry()
            }

            Flickable {
                id: scroller

                objectName: "appointmentShifts"
                anchors.fill: parent
                visible: slots.contentArea === ScreenState.Content
                contentHeight: shifts.implicitHeight + 32
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: shifts

                    x: 16
                    y: 16
                    width: scroller.width - 32
                    spacing: 12

                    Repeater {
                        model: slots.shiftCards

                        delegate: ExpansionTile {
                            id: section

                            required property appointmentShiftCard modelData

                            objectName: "appointmentShift:" + modelData.name
                            Layout.fillWidth: true
                            iconData: Icons.lucide("clock")
                            title: modelData.name

                            Repeater {
                                model: section.modelData.slotCards

                                delegate: AppointmentSlotRow {
                                    required property appointmentSlotCard modelData

                                    Layout.fillWidth: true
                                    card: modelData
                                    status: slots.statuses[modelData.shift][modelData.slot]
                                    showsFee: slots.collectionFeeEnabled
                                    onAvailabilitySwitched: on => slots.setAvailable(modelData.shift, modelData.slot, on)
                                    onThresholdEdited: text => slots.setThreshold(modelData.shift, modelData.slot, text)
                                    onFeeEdited: text => slots.setFee(modelData.shift, modelData.slot, text)
                                }
                            }
                        }
                    }
                }
            }
        }

        SettingsSaveBar {
            Layout.fillWidth: true
            visible: slots.showsSaveBar
            text: slots.saveText
            busy: slots.busy
            onSave: slots.saveChanges()
        }
    }
}
