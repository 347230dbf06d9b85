import QtQuick

// The tap target of a card or row that the keyboard reaches too: it takes Tab in its place in
// the card, the root view's focus ring follows its outline (`radius`), and Enter or Space
// activate it as a click does. Put it first in the card, so that the card's own controls lie
// above it and come after it in the Tab order. Assistive technology reads it as a button named by
// what the card shows (`name`: for an order its number, patient and status) with the rest of the
// card as its `description`; one of a row of choices is a ChoiceTapArea.
MouseArea {
    id: area

    required property string name
    property string description
    property real radius: 0

    signal activated

    activeFocusOnTab: enabled
    cursorShape: Qt.PointingHandCursor
    Accessible.role: Accessible.Button
    Accessible.name: area.name
    Accessible.description: area.description
    Accessible.onPressAction: area.activated()
    onClicked: area.activated()
    Keys.onReturnPressed: area.activated()
    Keys.onEnterPressed: area.activated()
    Keys.onSpacePressed: area.activated()
}
