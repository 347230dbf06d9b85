pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// A list of pending work: the header with "View All", a framed card of the first five items
// and "Show N more", which leads to the same place as "View All".
Column {
    id: list

    property clinicalListData listData
    property reportTokens tokens

    signal navigate(string route)

    spacing: 12

    SectionHeader {
        objectName: "clinicalListHeader"
        width: parent.width
        section: list.listData.header
        tokens: list.tokens
        onAction: list.navigate(list.listData.route)
    }
    ReportCard {
        width: parent.width
        tokens: list.tokens
        padding: 10

        Column {
            width: parent.width
            spacing: 8

            Repeater {
                model: list.listData.items

                ClinicalItemCard {
                    required property clinicalItemData modelData

                    width: parent.width
                    item: modelData
                    onNavigate: route => list.navigate(route)
                }
            }
        }
    }
    AppTextButton {
        objectName: "showMore"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: list.listData.showsMore
        text: list.listData.moreText
        textColor: list.listData.moreColor
        onClicked: list.navigate(list.listData.route)
    }
}
