import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One entry of the profile menu or the theme switcher: the icon and the label in the entry's
// colours, a check at the end when it is checked (and shows it), a divider above it when it asks
// for one. Assistive technology reads its label, the checked state of a choice, and presses it.
MenuItem {
    id: item

    required property accountMenuEntry entry

    objectName: "menuEntry:" + entry.value
    text: entry.label
    checkable: entry.checkable
    checked: entry.checked
    // The check at the end says it.
    indicator: null
    Accessible.onPressAction: item.triggered()
    topPadding: entry.dividerBefore ? 17 : 8
    bottomPadding: 8
    leftPadding: 16
    rightPadding: 16

    contentItem: RowLayout {
        spacing: 12

        AppIcon {
            iconData: item.entry.icon
            color: item.entry.iconColor
            size: 20
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: item.entry.label
            color: Theme.current.textShade(item.entry.labelColor)
            font: Theme.current.font("bodyLarge")
            elide: Text.ElideRight
        }
        AppIcon {
            objectName: "menuEntryCheck"
            visible: item.entry.checked && item.entry.showsCheck
            iconData: Icons.lucide("check")
            color: item.entry.labelColor
            size: 18
        }
    }

    Rectangle {
        visible: item.entry.dividerBefore
        y: 4
        width: parent.width
        height: 1
        color: Theme.colors.divider
    }
}
