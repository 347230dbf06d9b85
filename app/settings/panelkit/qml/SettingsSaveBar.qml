import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The save bar of a settings panel: one full-width button at the bottom of the panel, shown only
// while there are unsaved edits; while saving it cannot be pressed and shows a small spinner in
// place of its text. The text comes from the panel's state (SettingsPanelState::saveChangesText).
//
//     SettingsSaveBar {
//         Layout.fillWidth: true
//         visible: panelState.hasChanges
//         text: panelState.saveText
//         busy: panelState.busy
//         onSave: panelState.save()
//     }
Rectangle {
    id: bar

    property string text
    property bool busy: false

    signal save()

    objectName: "settingsSaveBar"
    implicitHeight: 48 + 2 * 16
    color: Theme.colors.surface

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.colors.divider
    }

    AppFilledButton {
        id: button

        objectName: "settingsSaveButton"
        anchors.fill: parent
        anchors.margins: 16
        enabled: !bar.busy
        fillColor: Theme.colors.primary
        font: Theme.current.font("button")
        onClicked: bar.save()

        contentItem: Item {
            implicitHeight: 24

            Label {
                objectName: "settingsSaveText"
                anchors.centerIn: parent
                visible: !bar.busy
                textFormat: Text.PlainText
                text: bar.text
                font: button.font
                color: button.labelColor
            }
            ProgressSpinner {
                objectName: "settingsSaveSpinner"
                anchors.centerIn: parent
                visible: bar.busy
                size: 20
                color: button.labelColor
            }
        }

        background: Rectangle {
            implicitHeight: 48
            radius: 10
            color: button.enabled ? (button.down ? Qt.darker(button.drawnFill, 1.15) : button.drawnFill)
                                  : Qt.alpha(Theme.colors.primary, 0.6)
        }
    }
}
