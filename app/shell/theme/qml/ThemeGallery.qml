import QtQuick
import QtQuick.Controls
import Halvo

// The light and the dark theme side by side, for looking at the palette and the icon set.
Page {
    id: root

    title: qsTr("Theme gallery")

    Row {
        anchors.fill: parent

        ThemeGalleryColumn {
            width: root.width / 2
            height: root.height
            theme: Theme.lightTheme
            heading: qsTr("Light")
        }

        ThemeGalleryColumn {
            width: root.width / 2
            height: root.height
            theme: Theme.darkTheme
            heading: qsTr("Dark")
        }
    }
}
