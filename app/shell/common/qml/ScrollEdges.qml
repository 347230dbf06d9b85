import QtQuick
import Halvo

// The sign that a view holds more than it shows: along each edge past which it scrolls on, its
// content fades into `color` (what the view lies on); at an end that way, no fade. Laid over the
// view, in its own layer:
//
//     ScrollEdges { flickable: list; color: Theme.colors.surface }
Item {
    id: edges

    required property Flickable flickable
    property color color: Theme.colors.background
    // How far into the view the fade reaches.
    property real size: 28

    parent: flickable
    anchors.fill: parent
    z: 1

    component Fade: Rectangle {
        id: fade

        required property bool shown
        required property bool towardsEnd
        required property bool across
        required property color tone

        visible: fade.shown
        gradient: Gradient {
            orientation: fade.across ? Gradient.Horizontal : Gradient.Vertical

            GradientStop {
                position: 0
                color: Qt.alpha(fade.tone, fade.towardsEnd ? 0 : 1)
            }
            GradientStop {
                position: 1
                color: Qt.alpha(fade.tone, fade.towardsEnd ? 1 : 0)
            }
        }
    }

    Fade {
        objectName: "scrollFadeTop"
        width: parent.width
        height: edges.size
        shown: !edges.flickable.atYBeginning
        towardsEnd: false
        across: false
        tone: edges.color
    }
    Fade {
        objectName: "scrollFadeBottom"
        anchors.bottom: parent.bottom
        width: parent.width
        height: edges.size
        shown: !edges.flickable.atYEnd
        towardsEnd: true
        across: false
        tone: edges.color
    }
    Fade {
        objectName: "scrollFadeLeft"
        width: edges.size
        height: parent.height
        shown: !edges.flickable.atXBeginning
        towardsEnd: false
        across: true
        tone: edges.color
    }
    Fade {
        objectName: "scrollFadeRight"
        anchors.right: parent.right
        width: edges.size
        height: parent.height
        shown: !edges.flickable.atXEnd
        towardsEnd: true
        across: true
        tone: edges.color
    }
}
