import QtQuick
import QtQuick.Shapes
import Halvo

// An indeterminate spinner: a three-quarter ring turning, `size` across with `strokeWidth`, in the
// theme's progress colour unless given. Assistive technology reads it as a progress bar, "Loading".
Item {
    id: root

    property real size: 24
    property real strokeWidth: 2.5
    property color color: Theme.components.progress
    property bool running: visible

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Loading")

    Shape {
        id: ring

        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: (root.size - root.strokeWidth) / 2
                radiusY: (root.size - root.strokeWidth) / 2
                startAngle: 0
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.running
        }
    }
}
