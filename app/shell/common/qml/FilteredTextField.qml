import QtQuick
import QtQuick.Controls
import Halvo

// A text field whose text passes an input filter (inputfilters.h) after every edit by the user:
// what the filter cuts is dropped, the cursor stays where the kept text allows, and `edited`
// then hands on the kept text. Use onEdited, not onTextEdited:
//
//     FilteredTextField { inputFilter: InputFilter.Decimal; onEdited: text => state.setValue(key, text) }
TextField {
    id: field

    property int inputFilter: InputFilter.None

    signal edited(string text)

    // Named by its hint unless its label stands beside it (the caller names it then).
    Accessible.name: field.placeholderText

    onTextEdited: {
        const kept = InputFilterTool.apply(field.inputFilter, field.text);
        if (kept !== field.text) {
            const cursor = Math.min(field.cursorPosition, kept.length);
            field.text = kept;
            field.cursorPosition = cursor;
        }
        field.edited(kept);
    }
}
