pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Halvo

// The mapping form of one test, drawn by the window's presenter: a gradient header, the service
// types with their prices, the parameters, the reporting time, the lab's name of the test, the
// instructions and the visibility, and "Cancel" and "Save". 800 wide above 600 (the media of the
// page that opened it), at most 90 % of the window's height; its close, "Cancel" and "Close"
// buttons, Escape and back close it, a tap outside leaves it open, and the page closes it after a
// save the server accepts.
Item {
    id: host

    required property PresentationRequest request

    LabTestFormState {
        id: form

        request: host.request
        view: dialog.contentItem
        media: host.request.media
    }

    Popup {
        id: dialog

        objectName: "labTestForm"
        PopupTitle.text: form.title
        parent: Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        width: form.noServiceTypes ? Math.min(360, form.dialogWidth) : form.dialogWidth
        height: form.noServiceTypes ? implicitContentHeight : Math.min(parent ? parent.height * 0.9 : 600, body.implicitHeight + 64 + 68)
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.foreground: Theme.colors.textPrimary

        Overlay.modal: Rectangle {
            color: Theme.components.dialogBarrier
        }

        background: Rectangle {
            color: Theme.components.dialogBackground
            radius: Theme.components.dialogRadius
            layer.enabled: true
            layer.effect: ElevationEffect {
                elevation: 8
            }
        }

        AppBusyIndicator {
            anchors.centerIn: parent
            visible: !form.initialized
            running: visible
        }

        ColumnLayout {
            objectName: "labTestNoServiceTypes"
            anchors.fill: parent
            anchors.margins: 24
            visible: form.noServiceTypes
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                iconData: Icons.lucide("alert-triangle")
                color: form.orange
                size: 40
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("No Service Types Available")
                font.pixelSize: 17
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("This test does not support any service types. Please contact support.")
                color: Theme.text.textSecondary
                wrapMode: Text.Wrap
            }
            AppTextButton {
                objectName: "labTestFormCloseNoTypes"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Close")
                onClicked: host.request.answer(false)
            }
        }

        ColumnLayout {
            anchors.fill: parent
            visible: form.initialized && !form.noServiceTypes
            spacing: 0

            DiagonalGradient {
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                radius: Theme.components.dialogRadius
                bottomRadius: 0
                begin: Theme.colors.primary
                end: Theme.colors.secondary

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 8
                    spacing: 12

                    AppIcon {
                        iconData: form.headerIcon
                        color: "white"
                        size: 22
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            objectName: "labTestFormTitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: form.title
                            color: "white"
                            font.pixelSize: form.compact ? 16 : 18
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: form.testName
                            color: "white"
                            opacity: 0.9
                            font.pixelSize: 12
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                    AppIconButton {
                        objectName: "labTestFormClose"
                        Accessible.name: qsTr("Close")
                        focusPolicy: Qt.TabFocus
                        onClicked: host.request.answer(false)

                        contentItem: AppIcon {
                            iconData: Icons.lucide("x")
                            color: "white"
                            size: 20
                        }
                    }
                }
            }

            ScrollView {
                id: scroller

                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                clip: true

                LabTestFormBody {
                    id: body

                    x: 20
                    y: 16
                    width: scroller.availableWidth - 40
                    form: form
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 68
                color: "transparent"

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.colors.border
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    spacing: 10

                    Item {
                        Layout.fillWidth: true
                    }
                    AppIconTextButton {
                        objectName: "labTestFormCancel"
                        iconData: Icons.lucide("x")
                        text: qsTr("Cancel")
                        textColor: Theme.colors.textPrimary
                        borderColor: Theme.colors.border
                        leftPadding: 14
                        rightPadding: 16
                        onClicked: host.request.answer(false)
                    }
                    AppFilledButton {
                        id: save

                        objectName: "labTestFormSave"
                        enabled: !form.busy
                        fillColor: Theme.colors.primary
                        text: form.busy ? "" : qsTr("Save")
                        font.capitalization: Font.MixedCase
                        onClicked: form.submitForm()

                        AppBusyIndicator {
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            visible: form.busy
                            running: visible
                            Material.accent: "white"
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
