import QtQuick
import Halvo

// A placeholder bar or block that shimmers: the base colour with a highlight sweeping right to
// left once every 1200 ms, while it is visible (a hidden box draws nothing). Give it a width
// (the full width: `width: parent.width`), a height and a radius (6 unless given).
//
//     SkeletonBox { width: 120; height: 14 }
//     SkeletonBox { width: parent.width; height: 54; radius: 8 }
Rectangle {
    id: box

    objectName: "SkeletonBox"
    radius: 6

    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            position: shimmer.position0
            color: shimmer.color0
        }
        GradientStop {
            position: shimmer.position1
            color: shimmer.color1
        }
        GradientStop {
            position: shimmer.position2
            color: shimmer.color2
        }
        GradientStop {
            position: shimmer.position3
            color: shimmer.color3
        }
    }

    SkeletonShimmer {
        id: shimmer

        base: Theme.colors.skeletonBase
        highlight: Theme.colors.skeletonHighlight
    }

    NumberAnimation {
        objectName: "shimmerAnimation"
        target: shimmer
        property: "value"
        from: 0
        to: 1
        duration: 1200
        loops: Animation.Infinite
        running: box.visible
    }
}
