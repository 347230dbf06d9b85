pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The bar's profile menu: a gradient circle with the user's initial; below it a menu headed by
// the user's name and e-mail, with the account's entries.
AppIconButton {
    id: button

    objectName: "profileMenu"
    Accessible.name: qsTr("Profile")
    onClicked: menu.open()

    ProfileMenuState {
        id: profile

        view: button
    }

    contentItem: Item {
        implicitWidth: 32
        implicitHeight: 32

        DiagonalGradient {
            anchors.fill: parent
            radius: width / 2
            begin: BrandLook.gradient.begin
            end: BrandLook.gradient.end

            // A shade deeper, so that the white initial reads on the gradient's lighter end.
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.1)
            }
            Label {
                objectName: "profileInitial"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: profile.initial
                color: "white"
                font.bold: true
                font.pixelSize: 14
            }
        }
    }

    AccountMenu {
        id: menu

        objectName: "profileMenuPopup"
        y: button.height
        width: 280

        Pane {
            objectName: "profileHeader"
            width: menu.width
            padding: 16
            background: null

            RowLayout {
                anchors.fill: parent
                spacing: 12

                DiagonalGradient {
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    radius: 22
                    begin: BrandLook.gradient.begin
                    end: BrandLook.gradient.end

                    Label {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: profile.initial
                        color: "white"
                        font.bold: true
                        font.pixelSize: 18
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        objectName: "profileName"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: profile.name
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.current.font("titleMedium")
                        color: Theme.colors.textPrimary
                    }
                    Label {
                        objectName: "profileEmail"
                        Layout.fillWidth: true
                        visible: profile.showsEmail
                        textFormat: Text.PlainText
                        text: profile.email
                        // An address is read whole: it breaks anywhere rather than being cut.
                        wrapMode: Text.WrapAnywhere
                        font: Theme.current.font("bodySmall")
                        color: Theme.text.textSecondary
                    }
                }
            }
        }
        MenuSeparator {
        }

        Instantiator {
            model: profile.entries

            delegate: AccountMenuItem {
                required property accountMenuEntry modelData

                entry: modelData
                // Closed first: a theme's choice remakes the entries, this one with them.
                onTriggered: {
                    menu.close();
                    profile.choose(modelData.value);
                }
            }

            // After the header and its divider.
            onObjectAdded: (index, object) => menu.insertItem(index + 2, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
