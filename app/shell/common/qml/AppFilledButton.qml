import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// The toolkit's filled button in a colour of the design: the fill takes the colour's shade that
// its label reads on, hovered and focused too (the hue is kept). The toolkit draws the label
// white; where the design names another label colour, the button's own content item draws in
// `labelColor`, and a background of its own in `drawnFill`.
//
//     AppFilledButton { text: qsTr("Delete"); fillColor: Theme.colors.error }
Button {
    id: control

    // The colour of the fill as the design names it, and of the label.
    property color fillColor: Theme.colors.accent
    property color labelColor: "white"
    readonly property color drawnFill: Theme.current.fill(fillColor, labelColor)

    highlighted: true
    Material.accent: control.drawnFill
}
