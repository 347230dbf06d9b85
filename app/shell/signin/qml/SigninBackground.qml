import QtQuick
import QtQuick.Shapes
import Halvo

// The background of the sign-in pages: a diagonal gradient, top left to bottom right, in the
// colours of the theme in force.
Shape {
    id: background

    SigninPageLayoutState {
        id: layoutState
    }

    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: background.width
            y2: background.height

            GradientStop {
                position: 0
                color: layoutState.backgroundColors[0]
            }
            GradientStop {
                position: 0.5
                color: layoutState.backgroundColors[1]
            }
            GradientStop {
                position: 1
                color: layoutState.backgroundColors[2]
            }
        }

        PathLine {
            x: background.width
            y: 0
        }
        PathLine {
            x: background.width
            y: background.height
        }
        PathLine {
            x: 0
            y: background.height
        }
        PathLine {
            x: 0
            y: 0
        }
    }
}
