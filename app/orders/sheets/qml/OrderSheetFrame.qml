import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The frame of an order sheet: the title and a close button that always works, the subtitle, the
// scrolling form and the full-width submit button (a spinner in place of its label while busy),
// with "Cancel" beside it when it has a cancel text. At most 85 % of the window high unless told
// otherwise. Its `sheet` is the sheet's state: the frame is its view, is busy while it sends, closes
// it from the close button and "Cancel", and leaves the page with the order of a success or with
// nothing when it closes.
//
//   OrderSheetFrame { sheet: note; onSubmitClicked: note.submit(); InternalNoteBottomSheetState { id: note } }
Item {
    id: frame

    property OrderSheetState sheet
    property string title
    property string subtitle
    property string submitText
    property appIconData submitIcon
    property bool hasSubmitIcon: false
    // Keeps the label beside the spinner while busy.
    property bool labelWhileBusy: false
    property bool submitEnabled: true
    property bool busy: frame.sheet ? frame.sheet.busy : false
    property color submitColor: Theme.colors.primary
    property string hint
    // "Cancel" beside the submit button when set.
    property string cancelText
    // The submit button, "Cancel" and the hint; off when the form has its own end.
    property bool hasFooter: true
    // The most of the window's height the sheet takes.
    property real heightRatio: 0.85
    default property alias form: formColumn.data

    signal closeClicked()
    signal submitClicked()

    onCloseClicked: {
        if (frame.sheet)
            frame.sheet.close();
    }

    implicitWidth: 560
    implicitHeight: Math.min(header.implicitHeight + formColumn.implicitHeight
                             + (frame.hasFooter ? footer.implicitHeight : 0) + 56,
                             (Window.height > 0 ? Window.height : 800) * frame.heightRatio)

    Binding {
        target: frame.sheet
        property: "view"
        value: frame
        when: frame.sheet !== null
    }
    Connections {
        target: frame.sheet

        function onSucceeded(updated: orderRecord) {
            frame.Navigator.pop(updated);
        }
        function onCloseRequested() {
            frame.Navigator.pop();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        ColumnLayout {
            id: header

            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "sheetTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: frame.title
                    font: Theme.current.font("titleLarge")
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "sheetClose"
                    Accessible.name: qsTr("Close")
                    onClicked: frame.closeClicked()

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: Icons.lucide("x")
                        size: 20
                        color: Theme.text.textSecondary
                    }
                }
            }
            Label {
                objectName: "sheetSubtitle"
                Layout.fillWidth: true
                visible: frame.subtitle.length > 0
                textFormat: Text.PlainText
                text: frame.subtitle
                color: Theme.text.textSecondary
                wrapMode: Text.WordWrap
            }
        }

        LanedScrollView {
            id: scroll

            Layout.fillWidth: true
            Layout.fillHeight: true
            // A field below the fold shows that the form goes on.
            barShown: true

            ColumnLayout {
                id: formColumn

                width: scroll.availableWidth
                spacing: 12
            }
        }

        ColumnLayout {
            id: footer

            Layout.fillWidth: true
            visible: frame.hasFooter
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Button {
                    id: cancel

                    objectName: "sheetCancel"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 48
                    visible: frame.cancelText.length > 0
                    enabled: !frame.busy
                    Accessible.name: frame.cancelText
                    onClicked: frame.closeClicked()

                    background: Rectangle {
                        radius: 8
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.colors.border
                        opacity: cancel.enabled ? 1 : 0.5
                    }
                    contentItem: Label {
                        textFormat: Text.PlainText
                        text: frame.cancelText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: Theme.colors.textPrimary
                        font: Theme.current.font("button")
                    }
                }
                Button {
                    id: submit

                    objectName: "sheetSubmit"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 48
                    Accessible.name: frame.submitText
                    enabled: frame.submitEnabled && !frame.busy
                    onClicked: frame.submitClicked()

                    background: Rectangle {
                        radius: 8
                        // The colour's shade that white reads on.
                        color: Theme.current.readable(frame.submitColor, "white")
                        opacity: submit.enabled || frame.busy ? 1 : 0.5
                    }
                    contentItem: Item {
                        implicitHeight: 24

                        Row {
                            anchors.centerIn: parent
                            spacing: 8

                            ProgressSpinner {
                                objectName: "sheetSubmitSpinner"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: frame.busy
                                size: 20
                                color: "white"
                            }
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !frame.busy && frame.hasSubmitIcon
                                iconData: frame.submitIcon
                                size: 18
                                color: "white"
                            }
                            Label {
                                objectName: "sheetSubmitText"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !frame.busy || frame.labelWhileBusy
                                textFormat: Text.PlainText
                                text: frame.submitText
                                color: "white"
                                font: Theme.current.font("button")
                            }
                        }
                    }
                }
            }
            Label {
                objectName: "sheetHint"
                Layout.fillWidth: true
                visible: frame.hint.length > 0
                textFormat: Text.PlainText
                text: frame.hint
                horizontalAlignment: Text.AlignHCenter
                color: Theme.text.textSecondary
                font.pixelSize: 12
            }
        }
    }
}
