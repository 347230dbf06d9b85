import QtQuick
import QtQuick.Shapes
import Halvo

// A rectangle with rounded corners (a circle when the radius is half its size; the lower corners
// may have their own radius) filled with a gradient from its top-left to its bottom-right corner.
// Children lie on top of it: white text and icons, unless `label` names the faintest colour drawn
// on it (transparent for content of its own colours). The gradient keeps the hues of `begin` and
// `end` in the shades that the label reads on.
Shape {
    id: box

    property color begin
    property color end
    property color label: "white"
    readonly property color drawnBegin: label.a > 0 ? Theme.current.fill(begin, label) : begin
    readonly property color drawnEnd: label.a > 0 ? Theme.current.fill(end, label) : end
    property real radius: 0
    property real bottomRadius: radius
    readonly property real corner: Math.max(0, Math.min(radius, width / 2, height / 2))
    readonly property real bottomCorner: Math.max(0, Math.min(bottomRadius, width / 2, height / 2))

    layer.enabled: radius > 0 || bottomRadius > 0
    layer.samples: 4

    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        startX: box.corner
        startY: 0
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: box.width
            y2: box.height

            GradientStop {
                position: 0
                color: box.drawnBegin
            }
            GradientStop {
                position: 1
                color: box.drawnEnd
            }
        }

        PathLine {
            x: box.width - box.corner
            y: 0
        }
        PathArc {
            x: box.width
            y: box.corner
            radiusX: box.corner
            radiusY: box.corner
        }
        PathLine {
            x: box.width
            y: box.height - box.bottomCorner
        }
        PathArc {
            x: box.width - box.bottomCorner
            y: box.height
            radiusX: box.bottomCorner
            radiusY: box.bottomCorner
        }
        PathLine {
            x: box.bottomCorner
            y: box.height
        }
        PathArc {
            x: 0
            y: box.height - box.bottomCorner
            radiusX: box.bottomCorner
            radiusY: box.bottomCorner
        }
        PathLine {
            x: 0
            y: box.corner
        }
        PathArc {
            x: box.corner
            y: 0
            radiusX: box.corner
            radiusY: box.corner
        }
    }
}
