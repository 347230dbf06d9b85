import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The filter button of a list screen's bar: the filter icon, "Filter" while `showsLabel`, and
// the count of applied filters on its badge, or a dot while `showsDot`.
AbstractButton {
    id: filter

    property int count: 0
    property bool showsLabel: false
    property bool showsDot: false
    property string badgeName
    property string countName
    property string dotName
    // How far the badge stands out past the button's top and right edges.
    property real badgeOverhang: 6

    // What assistive technology reads: the label (drawn only while `showsLabel`) and the count.
    text: qsTr("Filter")
    Accessible.description: filter.count > 0 ? qsTr("%n applied", "", filter.count) : ""
    Layout.preferredHeight: 48
    Layout.minimumWidth: 48
    hoverEnabled: true
    leftPadding: 14
    rightPadding: 14

    background: Rectangle {
        radius: 12
        color: filter.hovered ? Qt.tint(Theme.colors.card, Qt.alpha(Theme.colors.primary, 0.06)) : Theme.colors.card
        border.width: 1
        border.color: Theme.colors.border
    }
    contentItem: RowLayout {
        spacing: 8

        AppIcon {
            Layout.alignment: Qt.AlignVCenter
            iconData: Icons.lucide("filter")
            color: Theme.colors.textPrimary
            size: 18
        }
        Label {
            visible: filter.showsLabel
            text: qsTr("Filter")
            color: Theme.colors.textPrimary
            font.pixelSize: 14
            font.weight: Font.Medium
        }
    }

    ListFilterBadge {
        objectName: filter.badgeName
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: -filter.badgeOverhang
        anchors.rightMargin: -filter.badgeOverhang
        count: filter.count
        countName: filter.countName
    }

    Rectangle {
        objectName: filter.dotName
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: 8
        height: 8
        radius: 4
        visible: filter.showsDot
        color: Theme.colors.warning
    }
}
