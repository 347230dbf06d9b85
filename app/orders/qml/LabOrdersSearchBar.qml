import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The order search field (its clear button while it holds text) and the filter button with the
// count of applied filters on its badge.
RowLayout {
    id: bar

    required property LabOrdersScreenState screen

    spacing: 12

    ListSearchField {
        objectName: "ordersSearch"
        screen: bar.screen
        clearName: "ordersSearchClear"
        Layout.preferredHeight: 46
        placeholderText: bar.screen.searchHint
    }

    Item {
        implicitWidth: filterButton.implicitWidth
        implicitHeight: 46

        AppIconTextButton {
            id: filterButton

            objectName: "ordersFilterButton"
            anchors.fill: parent
            iconData: Icons.lucideGlyph(0xE29A)
            text: bar.screen.wide ? qsTr("Filter") : ""
            textColor: Theme.colors.textPrimary
            borderColor: Theme.colors.border
            fillColor: Theme.colors.card
            leftPadding: 14
            rightPadding: bar.screen.wide ? 16 : 14
            onClicked: bar.screen._openFilterModal()
        }

        Rectangle {
            objectName: "ordersFilterBadge"
            // Over the button's corner, on a layer above it.
            z: 1
            visible: bar.screen.appliedFilterCount > 0
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: -6
            anchors.topMargin: -6
            width: 20
            height: 20
            radius: 10
            color: Theme.colors.error
            border.width: 2
            border.color: "white"

            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: bar.screen.appliedFilterCount
                color: "white"
                font.pixelSize: 10
                font.weight: Font.Bold
            }
        }
    }
}
