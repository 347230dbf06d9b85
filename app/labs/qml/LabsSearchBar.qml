import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The search field (its clear button while it holds text) and the filter button with its dot.
RowLayout {
    id: bar

    required property LabsScreenState screen

    spacing: 12

    TextField {
        id: search

        objectName: "labSearch"
        Layout.fillWidth: true
        Layout.preferredHeight: 48
        placeholderText: bar.screen.searchHint
        text: bar.screen.searchText
        leftPadding: 44
        rightPadding: bar.screen.showsClearButton ? 44 : 16
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        color: Theme.colors.textPrimary
        placeholderTextColor: Theme.text.textHint
        selectByMouse: true
        onTextEdited: bar.screen.searchChanged(text)

        background: Rectangle {
            radius: 12
            color: Theme.colors.card
            border.width: search.activeFocus ? 2 : 1
            border.color: search.activeFocus ? Theme.colors.primary : Theme.colors.border
        }

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            iconData: Icons.lucide("search")
            color: Theme.colors.textSecondary
            size: 18
        }

        ToolButton {
            objectName: "labSearchClear"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.screen.showsClearButton
            focusPolicy: Qt.NoFocus
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Clear")
            onClicked: bar.screen.clearSearch()

            contentItem: AppIcon {
                iconData: Icons.lucide("x")
                color: Theme.colors.textSecondary
                size: 16
            }
        }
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
