pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// A section of rows: the GST details and the metadata.
SettlementDetailCard {
    id: card

    property var rows: []

    Repeater {
        model: card.rows

        SettlementInfoLine {
            required property settlementInfoRow modelData

            width: parent.width
            tokens: card.tokens
            row: modelData
        }
    }
}
