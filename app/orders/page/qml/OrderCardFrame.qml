import QtQuick
import Halvo

// The frame of an order page card: a rounded card with a thin border and a soft shadow; its
// content is laid out inside with 16 of padding and sets the height.
Item {
    id: card

    property bool isLight: true
    property color borderColor: Qt.alpha(Theme.colors.border, card.isLight ? 0.6 : 0.9)
    default property alias content: holder.data
    // Drawn over the card's colour, under its content (a header's gradient).
    property alias backdrop: backdropHolder.data

    implicitHeight: holder.childrenRect.height + 32

    Rectangle {
        anchors.fill: frame
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: frame.radius
        color: Theme.colors.shadow
        opacity: card.isLight ? 0.12 : 0.3
    }

    Rectangle {
        id: frame

        anchors.fill: parent
        radius: Theme.components.cardRadius
        color: Theme.colors.card
        border.width: 1
        border.color: card.borderColor
    }

    Item {
        id: backdropHolder

        anchors.fill: frame
    }

    Item {
        id: holder

        x: 16
        y: 16
        width: card.width - 32
    }
}
