import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// The toolkit's tab with the theme's tab labels: the current one in the selected label's colour,
// the others in the unselected one (the toolkit would draw the current label in the accent).
TabButton {
    Material.accent: Theme.components.tabSelectedLabel
    Material.foreground: Theme.components.tabUnselectedLabel
}
