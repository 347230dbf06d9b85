pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// A placeholder of the lab tests list while it loads: `count` card placeholders in a column that
// does not scroll, inside `padding`.
//
//     LabTestListSkeleton { width: parent.width; count: 6; padding: 16 }
Column {
    id: root

    property int count: 6

    objectName: "LabTestListSkeleton"

    Repeater {
        model: root.count

        delegate: LabTestCardSkeleton {
            width: root.width - root.leftPadding - root.rightPadding
        }
    }
}
