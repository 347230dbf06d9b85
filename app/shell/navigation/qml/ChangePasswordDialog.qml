import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Halvo

// The profile menu's "Change Password" dialog, drawn by the window's presenter: a gradient band
// with the lock, the title and the close button over the new-password form for the signed-in
// user. 450 wide, at most 600 high; its close button, Escape and back (no answer) or a change
// (true) close it, a tap outside leaves it open.
Item {
    id: host

    required property PresentationRequest request

    Popup {
        id: dialog

        objectName: "changePasswordDialog"
        PopupTitle.text: title.text
        parent: Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        width: Math.min(450, parent ? parent.width - 32 : 450)
        height: Math.min(600, implicitContentHeight, parent ? parent.height - 32 : 600)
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

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            DiagonalGradient {
                objectName: "changePasswordHeader"
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                radius: Theme.components.dialogRadius
                bottomRadius: 0
                begin: BrandLook.gradient.begin
                end: BrandLook.gradient.end

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 8
                    spacing: 12

                    AppIcon {
                        iconData: Icons.lucide("lock")
                        color: "white"
                        size: 22
                    }
                    Label {
                        id: title

                        Layout.fillWidth: true
                        text: qsTr("Change Password")
                        color: "white"
                        font: Theme.current.font("titleLarge")
                        elide: Text.ElideRight
                    }
                    AppIconButton {
                        objectName: "changePasswordClose"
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
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: form.implicitHeight + 32
                contentWidth: availableWidth
                clip: true

                ResetPassword {
                    id: form

                    x: 16
                    y: 16
                    width: parent.width - 32
                    onPasswordUpdated: host.request.answer(true)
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
