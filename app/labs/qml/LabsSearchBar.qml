import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The search field (its clear button while it holds text) and the filter button with its dot.
RowLayout {
    id: bar

    required property LabsScreenState screen

    spacing: 12

    ListSearchField {
        objectName: "labSearch"
        screen: bar.screen
        clearName: "labSearchClear"
        placeholderText: bar.screen.searchHint
    }

    AbstractButton {
        id: filter

        objectName: "labFilterButton"
        Layout.preferredHeight: 48
        Layout.minimumWidth: 48
        hoverEnabled: true
        leftPadding: 14
        rightPadding: 14
        onClicked: bar.screen.openFilterModal()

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
                visible: bar.screen.showsFilterLabel
                text: qsTr("Filter")
                color: Theme.colors.textPrimary
                font.pixelSize: 14
                font.weight: Font.Medium
            }
        }

        Rectangle {
            objectName: "labFilterDot"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            width: 8
            height: 8
            radius: 4
            visible: bar.screen.filterDot
            color: Theme.colors.warning
        }
    }
}
