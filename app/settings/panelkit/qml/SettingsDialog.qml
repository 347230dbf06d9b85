import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Halvo

// The dialog of the lab settings page, drawn by the window's presenter: 900 by 800 (20 inside the
// window's edges when the window is smaller), a band from the primary to the secondary colour
// with the card's icon and title and a cross, and below it a panel made fresh at each opening.
// A press outside, Escape and the cross close it without a value; a panel closes it with one
// through Navigator.pop(value). Opened by LabSettingsScreenState with the content properties
// "title", "icon", "panelSource" (empty: a spinner in place of the panel) and "panelProperties".
Item {
    id: host

    required property PresentationRequest request
    readonly property var content: request.contentProperties

    Popup {
        id: dialog

        PopupTitle.text: host.content.title
        parent: Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        width: Math.min(900, parent ? parent.width - 40 : 900)
        height: Math.min(800, parent ? parent.height - 40 : 800)
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.primary: Theme.colors.primary
        Material.accent: Theme.colors.primary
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
            objectName: "settingsDialog"
            anchors.fill: parent
            spacing: 0

            DiagonalGradient {
                objectName: "settingsDialogHeader"
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                radius: Theme.components.dialogRadius
                bottomRadius: 0
                begin: Theme.colors.primary
                end: Theme.colors.secondary

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 12
                    spacing: 14

                    Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: 10
                        color: Qt.rgba(1, 1, 1, 0.2)

                        AppIcon {
                            anchors.centerIn: parent
                            iconData: host.content.icon
                            color: "white"
                            size: 22
                        }
                    }
                    Label {
                        objectName: "settingsDialogTitle"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: host.content.title
                        color: "white"
                        font: Theme.current.font("titleLarge")
                        elide: Text.ElideRight
                    }
                    AppIconButton {
                        objectName: "settingsDialogClose"
                        Accessible.name: qsTr("Close")
                        focusPolicy: Qt.TabFocus
                        onClicked: host.request.dismiss()

                        contentItem: AppIcon {
                            iconData: Icons.lucide("x")
                            color: "white"
                            size: 20
                        }
                    }
                }
            }

            // The panel's area: the request's host, so that Navigator.pop inside closes the dialog
            // and the panel's snack bars are drawn above it.
            Item {
                id: panelArea

                objectName: "settingsPanelArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                Loader {
                    id: panelLoader

                    anchors.fill: parent
                    focus: true
                    // A panel that declares a media lays out by the settings page's.
                    onLoaded: {
                        if ("media" in item)
                            item.media = host.request.media;
                    }
                }

                ProgressSpinner {
                    objectName: "settingsPanelWaiting"
                    anchors.centerIn: parent
                    visible: host.content.panelSource.toString().length === 0
                    size: 36
                }

                Component.onCompleted: {
                    host.request.host = panelArea;
                    if (host.content.panelSource.toString().length > 0)
                        panelLoader.setSource(host.content.panelSource, host.content.panelProperties);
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
