pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The card frame of the report screens, drawn from the screen's tokens: surface fill, a 1-wide
// border, corners of 14 and one soft shadow 2 below (layered translucent rectangles stand for
// the blur, which Qt Quick 6.4 lacks). Its height follows the content unless set.
//
//   ReportCard {
//       tokens: state.tokens
//       width: parent.width
//       Column { width: parent.width; ... }     // laid out inside the padding
//   }
Item {
    id: card

    property reportTokens tokens
    property real padding: 16
    default property alias content: body.data

    implicitWidth: body.childrenRect.width + 2 * padding
    implicitHeight: body.childrenRect.height + 2 * padding

    // Four layers, each wider and fainter, sum to the shadow colour under the card and fade out
    // over the blur's reach.
    Repeater {
        model: 4

        Rectangle {
            required property int index

            readonly property real spread: (index + 1) * card.tokens.shadowBlur / 8

            x: -spread
            y: card.tokens.shadowOffset - spread
            width: card.width + 2 * spread
            height: card.height + 2 * spread
            radius: card.tokens.cardRadius + spread
            color: Qt.rgba(card.tokens.cardShadow.r, card.tokens.cardShadow.g, card.tokens.cardShadow.b,
                card.tokens.cardShadow.a / 2.5)
            opacity: 1 - index * 0.25
        }
    }

    Rectangle {
        anchors.fill: parent
        color: card.tokens.cardFill
        radius: card.tokens.cardRadius
        border.width: 1
        border.color: card.tokens.cardBorder
    }

    Item {
        id: body

        anchors.fill: parent
        anchors.margins: card.padding
    }
}
