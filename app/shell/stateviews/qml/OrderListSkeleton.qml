pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// A placeholder of the order list while its first page loads: `count` card placeholders in a
// column that does not scroll, inside `padding`.
//
//     OrderListSkeleton { width: parent.width; count: 5; wide: media.screenWidth > 900 }
Column {
    id: root

    property int count: 5
    property bool wide: false

    objectName: "OrderListSkeleton"

    Repeater {
        model: root.count

        delegate: OrderCardSkeleton {
            width: root.width - root.leftPadding - root.rightPadding
            wide: root.wide
        }
    }
}
