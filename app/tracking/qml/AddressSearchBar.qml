pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Halvo

// The address search: a search icon, the field and, while it holds text, a clear button. The
// state asks for suggestions 800 ms after the last edit; they list under the field, and choosing
// one (click, or arrows and Enter) hands it to the state.
Item {
    id: bar

    required property AddressPickerScreenState pickerState

    implicitHeight: field.implicitHeight + 24

    Connections {
        target: bar.pickerState

        function onSearchFocusReleased() {
            field.focus = false;
            list.currentIndex = -1;
        }
    }

    TextField {
        id: field

        objectName: "pickerSearchField"
        Accessible.name: placeholderText
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        placeholderText: qsTr("Search for address, place, or landmark")
        placeholderTextColor: Theme.text.textHint
        leftPadding: 44
        rightPadding: bar.pickerState.showClearButton ? 44 : 12
        text: bar.pickerState.searchText
        onTextEdited: bar.pickerState.searchText = text
        Keys.onDownPressed: list.currentIndex = Math.min(list.currentIndex + 1, list.count - 1)
        Keys.onUpPressed: list.currentIndex = Math.max(list.currentIndex - 1, 0)
        Keys.onReturnPressed: list.choose(list.currentIndex)
        Keys.onEnterPressed: list.choose(list.currentIndex)
        Keys.onEscapePressed: bar.pickerState.clearSearch()

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            iconData: Icons.lucide("search")
            size: 20
            color: Theme.text.textSecondary
        }

        AppIconButton {
            objectName: "pickerSearchClear"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.pickerState.showClearButton
            focusPolicy: Qt.TabFocus
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Clear")
            onClicked: bar.pickerState.clearSearch()

            contentItem: AppIcon {
                iconData: Icons.lucide("x")
                size: 18
                color: Theme.text.textSecondary
            }
        }
    }

    Rectangle {
        objectName: "pickerSuggestions"
        anchors.left: field.left
        anchors.right: field.right
        anchors.top: field.bottom
        anchors.topMargin: 4
        height: Math.min(list.contentHeight, 280)
        visible: list.count > 0
        radius: 8
        color: Theme.colors.surface
        border.color: Theme.colors.border

        ListView {
            id: list

            function choose(index) {
                if (index >= 0 && index < bar.pickerState.suggestions.length)
                    bar.pickerState.selectPlace(bar.pickerState.suggestions[index]);
            }

            anchors.fill: parent
            anchors.margins: 1
            clip: true
            currentIndex: -1
            model: bar.pickerState.suggestions

            delegate: AppItemDelegate {
                id: row

                required property placeSuggestion modelData
                required property int index

                objectName: "pickerSuggestion" + index
                text: modelData.description
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                onClicked: bar.pickerState.selectPlace(row.modelData)

                contentItem: Row {
                    spacing: 10

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        iconData: Icons.lucide("map-pin")
                        size: 16
                        color: Theme.text.textSecondary
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: row.width - 60
                        textFormat: Text.PlainText
                        text: row.modelData.description
                        color: Theme.colors.textPrimary
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
