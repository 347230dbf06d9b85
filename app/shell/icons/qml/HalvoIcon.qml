import QtQuick
import Halvo

// A health icon: the outline tinted with color, or, with twoTone, the two-tone drawing in
// primaryColor and secondaryColor.
Image {
    id: root

    property string icon
    property real size: 24
    property color color: Theme.colors.textPrimary
    property bool tinted: true
    property bool twoTone: false
    property color primaryColor: Theme.colors.primary
    property color secondaryColor: Theme.colors.accentSurface

    width: size
    height: size
    sourceSize.width: size
    sourceSize.height: size
    fillMode: Image.PreserveAspectFit
    source: Icons.healthIconSource(icon, size, color, tinted, primaryColor, secondaryColor, twoTone)
}
