import QtQuick
import QtQuick.Controls

// A chip, tile or row that stands for one of a set of choices: checked while `chosen` (what the
// state says is chosen; a tap only asks the state), so that assistive technology reads it as a
// check box with its `text` and whether it is chosen.
//
//     ChoiceButton { text: modelData.label; chosen: modelData.selected; onClicked: state.choose(...) }
AbstractButton {
    id: control

    property bool chosen: false

    checkable: true
    checked: control.chosen
    // The tap turned the check over before the state answered: the state says again.
    onToggled: control.checked = Qt.binding(() => control.chosen)
}
