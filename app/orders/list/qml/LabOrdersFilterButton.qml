import QtQuick
import Halvo

// The orders' filter button ("Filter" beside its icon when wide) with the count of applied
// filters on its ringed badge.
Item {
    id: button

    required property LabOrdersScreenState screen

    implicitWidth: filterButton.implicitWidth
    implicitHeight: 46

    AppIconTextButton {
        id: filterButton

        objectName: "ordersFilterButton"
        anchors.fill: parent
        iconData: Icons.lucideGlyph(0xE29A)
        text: button.screen.wide ? qsTr("Filter") : ""
        // Read by its word also while only the icon shows.
        Accessible.name: qsTr("Filter")
        textColor: Theme.colors.textPrimary
        borderColor: Theme.colors.border
        fillColor: Theme.colors.card
        leftPadding: 14
        rightPadding: button.screen.wide ? 16 : 14
        onClicked: button.screen.openFilterModal()
    }

    ListFilterBadge {
        objectName: "ordersFilterBadge"
        // Over the button's corner, on a layer above it.
        z: 1
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: -6
        anchors.topMargin: -6
        width: 20
        height: 20
        ringed: true
        count: button.screen.appliedFilterCount
    }
}
