import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Halvo

// The popup of the bar's menus, drawn with the theme in force: opens below its button.
Menu {
    id: menu

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.foreground: Theme.colors.textPrimary
    topPadding: 8
    bottomPadding: 8

    background: Rectangle {
        implicitWidth: 220
        color: Theme.colors.surface
        radius: 12
        border.color: Theme.colors.border
        layer.enabled: true
        layer.effect: ElevationEffect {
            elevation: 8
        }
    }
}
