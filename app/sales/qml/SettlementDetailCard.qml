import QtQuick
import Halvo

// A section of the settlement detail: the report card with the section header, then the
// section's content (the children) one under another.
ReportCard {
    id: card

    property appIconData icon
    property color tint
    property string title
    property string subtitle
    default property alias sectionContent: body.data

    height: column.implicitHeight + 2 * padding

    Column {
        id: column

        width: parent.width
        spacing: 14

        SettlementSectionHeader {
            width: parent.width
            tokens: card.tokens
            icon: card.icon
            tint: card.tint
            title: card.title
            subtitle: card.subtitle
        }
        Column {
            id: body

            width: parent.width
            spacing: 4
        }
    }
}
