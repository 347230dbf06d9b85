import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The search field (its clear button while it holds text) and the filter button with its badge.
RowLayout {
    id: bar

    required property LabUsersScreenState screen

    spacing: 12

    ListSearchField {
        objectName: "userSearch"
        screen: bar.screen
        clearName: "userSearchClear"
        placeholderText: bar.screen.searchHint
    }

    AbstractButton {
        id: filter

        objectName: "userFilterButton"
        Layout.preferredHeight: 48
        Layout.minimumWidth: 48
        hoverEnabled: true
        leftPadding: 14
        rightPadding: 14
        onClicked: bar.screen._openFilterModal()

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
                visible: bar.screen.wide
                text: qsTr("Filter")
                color: Theme.colors.textPrimary
                font.pixelSize: 14
                font.weight: Font.Medium
            }
        }

        Rectangle {
            objectName: "userFilterBadge"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: -4
            width: 18
            height: 18
            radius: 9
            visible: bar.screen.appliedFilterCount > 0
            color: Theme.colors.error

            Label {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: bar.screen.appliedFilterCount
                color: "white"
                font.pixelSize: 10
                font.bold: true
            }
        }
    }
}
