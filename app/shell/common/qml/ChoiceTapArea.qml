import QtQuick

// The tap target of one of a row of choices (a chip, a day, a step): a TapArea that assistive
// technology reads as a radio button, `checked` while it is the chosen one, toggled as tapped.
//
//     ChoiceTapArea { anchors.fill: parent; name: chip.label; checked: chip.selected; onActivated: ... }
TapArea {
    id: area

    property bool checked: false

    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: area.checked
    Accessible.onToggleAction: area.activated()
}
