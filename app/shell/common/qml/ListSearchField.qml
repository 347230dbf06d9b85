import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The search field of a list screen: the search icon, the text as the screen holds it, each edit
// handed to the screen, and the clear button while it holds text.
TextField {
    id: field

    required property ListScreenState screen
    // The clear button's object name.
    property string clearName

    Layout.fillWidth: true
    Layout.preferredHeight: 48
    Accessible.name: field.placeholderText
    text: field.screen.searchText
    leftPadding: 44
    rightPadding: field.screen.showsClearButton ? 44 : 16
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.colors.textPrimary
    placeholderTextColor: Theme.text.textHint
    selectByMouse: true
    onTextEdited: field.screen.searchEdited(text)

    background: Rectangle {
        radius: 12
        color: Theme.colors.card
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.colors.primary : Theme.colors.border
    }

    AppIcon {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        iconData: Icons.lucide("search")
        color: Theme.text.textSecondary
        size: 18
    }

    AppIconButton {
        objectName: field.clearName
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: field.screen.showsClearButton
        focusPolicy: Qt.TabFocus
        ToolTip.visible: hovered
        ToolTip.text: qsTr("Clear")
        onClicked: field.screen.clearSearch()

        contentItem: AppIcon {
            iconData: Icons.lucide("x")
            color: Theme.text.textSecondary
            size: 16
        }
    }
}
