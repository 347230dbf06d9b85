pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The provider's labs, pharmacies and clinics, one tile each, with "Manage →" to the labs list.
ReportCard {
    id: card

    property var businesses: []

    signal businessTapped(string route)
    signal manageTapped

    objectName: "businessCard"

    Column {
        width: parent.width
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(titles.implicitHeight, manage.implicitHeight)

            Column {
                id: titles

                anchors.left: parent.left
                anchors.right: manage.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Label {
                    text: qsTr("Your Business")
                    color: card.tokens.colors.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Label {
                    width: parent.width
                    text: qsTr("Labs, Pharmacies & clinics")
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
            AppTextButton {
                id: manage

                objectName: "businessManage"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 13
                text: qsTr("Manage \u2192")
                onClicked: card.manageTapped()
            }
        }

        Column {
            width: parent.width

            Repeater {
                model: card.businesses

                Column {
                    id: entry

                    required property businessTileRow modelData
                    required property int index

                    width: parent.width

                    Rectangle {
                        visible: entry.index > 0
                        width: parent.width
                        height: 1
                        color: card.tokens.cardBorder
                    }
                    ProviderBusinessTile {
                        width: parent.width
                        business: entry.modelData
                        tokens: card.tokens
                        onTapped: route => card.businessTapped(route)
                    }
                }
            }
        }
    }
}
