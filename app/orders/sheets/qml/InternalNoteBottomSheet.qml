import QtQuick
import QtQuick.Layouts
import Halvo

// The order's internal note, prefilled; "Save Note" replaces it. Closes with the returned order
// after a success, and with nothing from its close button.
OrderSheetFrame {
    id: sheet

    required property orderRecord order

    objectName: "InternalNoteBottomSheet"
    title: qsTr("Internal Note")
    subtitle: qsTr("Add notes visible only to internal staff.")
    submitText: qsTr("Save Note")
    heightRatio: 0.6
    sheet: note
    onSubmitClicked: note.submit()

    InternalNoteBottomSheetState {
        id: note

        order: sheet.order
    }

    OrderSheetField {
        objectName: "noteField"
        Layout.fillWidth: true
        label: qsTr("Internal Note")
        lines: 4
        text: note.note
        errorText: note.error
        onEdited: text => note.note = text
    }
}
