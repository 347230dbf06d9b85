import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A sample form for the presenters: a note with Cancel and Save, as a sheet of an order would be.
Pane {
    id: form

    objectName: "sampleForm"
    implicitHeight: 340
    padding: 24

    background: Rectangle {
        color: "transparent"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Label {
            text: qsTr("Add Internal Note")
            font: Theme.current.font("titleLarge")
            color: Theme.colors.textPrimary
        }

        TextArea {
            Layout.fillWidth: true
            Layout.fillHeight: true
            placeholderText: qsTr("Write a note for the lab team")
            placeholderTextColor: Theme.text.textHint
            wrapMode: TextEdit.Wrap
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            AppTextButton {
                objectName: "formCancel"
                text: qsTr("Cancel")
                onClicked: Navigator.pop()
            }
            AppIconTextButton {
                objectName: "formSave"
                iconData: Icons.lucide("check")
                text: qsTr("Save")
                fillColor: Theme.colors.primary
                textColor: Theme.onColor
                onClicked: {
                    WidgetHelper.showToast(form, qsTr("Note saved"), "success");
                    Navigator.pop();
                }
            }
        }
    }
}
