pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// A combo box whose open list is named as the box is (its Accessible.name), so that a screen
// reader tells which list it is in, and whose entries a screen reader can press.
ComboBox {
    id: box

    PopupTitle.text: box.Accessible.name
    popup.objectName: box.objectName + "List"
    delegate: MenuItem {
        id: entry

        required property var model
        required property var modelData
        required property int index

        width: ListView.view.width
        text: box.textRole ? (Array.isArray(box.model) ? entry.modelData[box.textRole] : entry.model[box.textRole]) : entry.modelData
        Material.foreground: box.currentIndex === entry.index ? ListView.view.contentItem.Material.accent : ListView.view.contentItem.Material.foreground
        highlighted: box.highlightedIndex === entry.index
        hoverEnabled: box.hoverEnabled
        Accessible.onPressAction: entry.clicked()
    }
}
