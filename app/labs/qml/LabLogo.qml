import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Halvo

// A lab's logo from its address, with the received fraction while it loads (a spinner while the
// size is unknown) and the lab icon when there is no logo or it cannot be loaded.
Item {
    id: logo

    property url source
    property bool hasLogo: false
    property appIconData fallbackIcon
    property color color

    implicitWidth: 32
    implicitHeight: 32

    Image {
        id: picture

        objectName: "labLogo"
        anchors.fill: parent
        visible: logo.hasLogo && status === Image.Ready
        source: logo.hasLogo ? logo.source : ""
        sourceSize.width: 64
        sourceSize.height: 64
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
        mipmap: true
    }

    AppBusyIndicator {
        anchors.centerIn: parent
        width: 20
        height: 20
        visible: logo.hasLogo && picture.status === Image.Loading && picture.progress <= 0
        running: visible
    }

    // The received fraction as an arc.
    Shape {
        anchors.centerIn: parent
        width: 18
        height: 18
        visible: logo.hasLogo && picture.status === Image.Loading && picture.progress > 0

        ShapePath {
            strokeColor: logo.color
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: 9
                centerY: 9
                radiusX: 8
                radiusY: 8
                startAngle: -90
                sweepAngle: 360 * picture.progress
            }
        }
    }

    AppIcon {
        objectName: "labLogoFallback"
        anchors.centerIn: parent
        visible: !logo.hasLogo || picture.status === Image.Error || picture.status === Image.Null
        iconData: logo.fallbackIcon
        color: logo.color
        size: 18
    }
}
