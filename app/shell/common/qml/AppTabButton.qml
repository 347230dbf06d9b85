import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// The toolkit's tab with the theme's tab labels: the current one in the selected label's colour,
// the others in the unselected one (the toolkit would draw the current label in the accent).
// Assistive technology reads its `text`, the current tab selected, and presses it as a tap does.
TabButton {
    id: control

    Material.accent: Theme.components.tabSelectedLabel
    Material.foreground: Theme.components.tabUnselectedLabel
    Accessible.selectable: true
    Accessible.selected: control.checked
    Accessible.onPressAction: {
        if (!control.checked)
            control.toggle();
        control.clicked();
    }
}
