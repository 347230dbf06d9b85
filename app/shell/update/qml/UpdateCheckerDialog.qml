import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The update dialog's content: the header, the check's spinner or message, the offer with its
// notes, the download's progress and the install button, then "Skip this version" and "Close".
// Without `updateInfo` it runs the check itself.
Item {
    id: root

    property var updateInfo: undefined
    readonly property UpdateCheckerDialogState state: dialogState
    // What its popup is named by.
    readonly property string title: dialogState.title

    objectName: "updateCheckerDialog"
    implicitWidth: 420
    implicitHeight: column.implicitHeight + 48

    UpdateCheckerDialogState {
        id: dialogState

        view: root
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: column.implicitHeight + 48
        clip: true

        ColumnLayout {
            id: column

            x: 24
            y: 24
            width: parent.width - 48
            spacing: 12

            RowLayout {
                spacing: 10

                AppIcon {
                    iconData: dialogState.icon
                    color: Theme.colors.primary
                    size: 24
                }
                Label {
                    objectName: "updateTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: dialogState.title
                    color: Theme.text.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: 18
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
            }

            ProgressSpinner {
                objectName: "updateChecking"
                Layout.alignment: Qt.AlignHCenter
                visible: dialogState.checking
            }

            Label {
                objectName: "updateMessage"
                Layout.fillWidth: true
                visible: dialogState.message.length > 0
                textFormat: Text.PlainText
                text: dialogState.message
                color: Theme.text.error
                wrapMode: Text.WordWrap
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: dialogState.showsOffer
                spacing: 8

                Label {
                    objectName: "updateNewVersion"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: dialogState.newVersionText
                    color: Theme.text.primary
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                Label {
                    objectName: "updateNotes"
                    Layout.fillWidth: true
                    text: dialogState.releaseNotes
                    textFormat: Text.PlainText
                    color: Theme.text.textSecondary
                    wrapMode: Text.WordWrap
                }
                ProgressBar {
                    objectName: "updateProgress"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    visible: dialogState.showsDownload && dialogState.downloading
                    value: dialogState.progress
                }
                Label {
                    objectName: "updateProgressText"
                    visible: dialogState.showsDownload && dialogState.downloading
                    textFormat: Text.PlainText
                    text: dialogState.progressText
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                }
                AppFilledButton {
                    id: downloadButton

                    objectName: "updateDownload"
                    Layout.fillWidth: true
                    visible: dialogState.showsDownload
                    enabled: !dialogState.downloading
                    text: qsTr("Download Update")
                    font.capitalization: Font.MixedCase
                    fillColor: Theme.colors.primary
                    onClicked: dialogState.download()

                    contentItem: Item { // qmllint disable deferred-property-id
                        implicitHeight: Math.max(downloadLabel.implicitHeight, 18)

                        Label {
                            id: downloadLabel

                            anchors.centerIn: parent
                            visible: !dialogState.downloading
                            textFormat: Text.PlainText
                            text: downloadButton.text
                            font: downloadButton.font
                            color: "white"
                        }
                        ProgressSpinner {
                            anchors.centerIn: parent
                            visible: dialogState.downloading
                            size: 18
                            strokeWidth: 2
                        }
                    }
                }
                AppFilledButton {
                    objectName: "updateInstall"
                    Layout.fillWidth: true
                    visible: dialogState.showsInstall
                    text: qsTr("Install Update")
                    font.capitalization: Font.MixedCase
                    fillColor: Theme.colors.primary
                    onClicked: dialogState.install()
                }
            }

            RowLayout {
                Layout.fillWidth: true
                visible: dialogState.showsClose
                spacing: 8

                Item {
                    Layout.fillWidth: true
                }
                AppTextButton {
                    objectName: "updateSkip"
                    visible: dialogState.showsSkip
                    text: qsTr("Skip this version")
                    onClicked: dialogState.skip()
                }
                AppTextButton {
                    objectName: "updateClose"
                    text: qsTr("Close")
                    onClicked: dialogState.close()
                }
            }
        }
    }

    Component.onCompleted: dialogState.start(root.updateInfo)
}
