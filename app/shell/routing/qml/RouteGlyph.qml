import QtQuick
import QtQuick.Shapes

// The few drawn glyphs of the route pages: "error-outline", "pharmacy" and "medical-bag".
Item {
    id: glyph

    property string kind
    property real size: 64
    property color color: "#9E9E9E"
    readonly property real stroke: Math.max(2, size / 12)

    implicitWidth: size
    implicitHeight: size

    // Error outline: a ring with an exclamation mark.
    Item {
        anchors.fill: parent
        visible: glyph.kind === "error-outline"

        Rectangle {
            anchors.centerIn: parent
            width: glyph.size * 0.84
            height: width
            radius: width / 2
            color: "transparent"
            border.color: glyph.color
            border.width: glyph.stroke
        }
        Rectangle {
            x: (glyph.size - width) / 2
            y: glyph.size * 0.27
            width: glyph.stroke
            height: glyph.size * 0.3
            radius: width / 2
            color: glyph.color
        }
        Rectangle {
            x: (glyph.size - width) / 2
            y: glyph.size * 0.64
            width: glyph.stroke
            height: width
            radius: width / 2
            color: glyph.color
        }
    }

    // Pharmacy sign: the outline of a cross.
    Shape {
        anchors.fill: parent
        visible: glyph.kind === "pharmacy"
        layer.enabled: visible
        layer.samples: 4

        ShapePath {
            strokeColor: glyph.color
            strokeWidth: glyph.stroke
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin

            PathPolyline {
                readonly property real a: glyph.size * 0.14
                readonly property real b: glyph.size * 0.38
                readonly property real c: glyph.size * 0.62
                readonly property real d: glyph.size * 0.86

                path: [Qt.point(b, a), Qt.point(c, a), Qt.point(c, b), Qt.point(d, b), Qt.point(d, c),
                    Qt.point(c, c), Qt.point(c, d), Qt.point(b, d), Qt.point(b, c), Qt.point(a, c),
                    Qt.point(a, b), Qt.point(b, b), Qt.point(b, a)]
            }
        }
    }

    // Medical bag: a case with a handle and a cross.
    Item {
        anchors.fill: parent
        visible: glyph.kind === "medical-bag"

        Rectangle {
            x: glyph.size * 0.34
            y: glyph.size * 0.12
            width: glyph.size * 0.32
            height: glyph.size * 0.2
            radius: glyph.stroke
            color: "transparent"
            border.color: glyph.color
            border.width: glyph.stroke
        }
        Rectangle {
            x: glyph.size * 0.08
            y: glyph.size * 0.28
            width: glyph.size * 0.84
            height: glyph.size * 0.6
            radius: glyph.stroke * 1.5
            color: "transparent"
            border.color: glyph.color
            border.width: glyph.stroke
        }
        Rectangle {
            x: (glyph.size - width) / 2
            y: glyph.size * 0.58 - height / 2
            width: glyph.size * 0.3
            height: glyph.stroke
            color: glyph.color
        }
        Rectangle {
            x: (glyph.size - width) / 2
            y: glyph.size * 0.58 - height / 2
            width: glyph.stroke
            height: glyph.size * 0.3
            color: glyph.color
        }
    }
}
