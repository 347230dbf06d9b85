pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// Shows its content and, while `isRefreshing`, a layer over it (`barrierColor` at 30 %, taking the
// taps) with a card in its centre: a spinner above "Refreshing...". Otherwise it adds nothing.
//
//     RefreshOverlay {
//         anchors.fill: parent
//         isRefreshing: state.refreshing
//         ListView { anchors.fill: parent; ... }          // the content
//     }
Item {
    id: root

    property bool isRefreshing: false
    // The card's colour (the page background of the theme unless given) and the barrier's.
    property color cardColor: Theme.colors.scaffoldBackground
    property color barrierColor: "black"
    default property alias child: content.data

    objectName: "RefreshOverlay"

    Item {
        id: content

        anchors.fill: parent
    }

    // The layer exists only while refreshing.
    Repeater {
        model: root.isRefreshing ? 1 : 0

        delegate: Rectangle {
            objectName: "refreshLayer"
            width: root.width
            height: root.height
            color: Qt.alpha(root.barrierColor, 0.3)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onWheel: wheel => wheel.accepted = true
            }

            // The card's soft shadow: black at 10 %, 2 below, softened by a wider, fainter edge.
            Rectangle {
                x: card.x - 2
                y: card.y + 1
                width: card.width + 4
                height: card.height + 4
                radius: card.radius + 2
                color: Qt.rgba(0, 0, 0, 0.05)
            }
            Rectangle {
                x: card.x
                y: card.y + 2
                width: card.width
                height: card.height
                radius: card.radius
                color: Qt.rgba(0, 0, 0, 0.1)
            }

            Rectangle {
                id: card

                objectName: "refreshCard"
                anchors.centerIn: parent
                width: column.implicitWidth + 40
                height: column.implicitHeight + 32
                radius: 12
                color: root.cardColor

                Column {
                    id: column

                    anchors.centerIn: parent
                    spacing: 10

                    ProgressSpinner {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 24
                        strokeWidth: 2.5
                    }

                    Label {
                        objectName: "refreshText"
                        text: qsTr("Refreshing...")
                        font.pixelSize: 12
                        font.family: Theme.fontFamily
                        color: Theme.current.textColor("bodySmall")
                    }
                }
            }
        }
    }
}
