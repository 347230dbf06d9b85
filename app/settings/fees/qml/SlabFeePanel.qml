pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The body of a fee panel: the header strip with "Add Slab", then a spinner while the slabs
// load, the error view when they could not be, the empty notice, or the slab cards 12 apart, and
// the save bar while slabs changed.
ColumnLayout {
    id: body

    required property SlabFeeSettingsState fees
    property appIconData emptyIcon

    spacing: 0

    Rectangle {
        objectName: "slabHeader"
        Layout.fillWidth: true
        implicitHeight: headerRow.implicitHeight + 24
        color: Qt.alpha(Theme.colors.primary, Theme.dark ? 0.16 : 0.08)

        RowLayout {
            id: headerRow

            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            spacing: 12

            AppIcon {
                iconData: Icons.lucide("info")
                color: Theme.colors.primary
                size: 22
            }
            Label {
                objectName: "slabHeaderText"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: body.fees.texts.header
                font: Theme.current.font("bodyMedium")
                color: Theme.colors.textPrimary
                wrapMode: Text.WordWrap
            }
            AppIconTextButton {
                objectName: "addSlab"
                iconData: Icons.lucide("plus")
                text: qsTr("Add Slab")
                textColor: "white"
                fillColor: Theme.colors.primary
                visible: body.fees.editable
                onClicked: body.fees.addSlab()
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        ColumnLayout {
            objectName: "slabsLoading"
            anchors.centerIn: parent
            visible: body.fees.contentArea === ScreenState.Loading
            spacing: 12

            ProgressSpinner {
                Layout.alignment: Qt.AlignHCenter
                size: 32
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                textFormat: Text.PlainText
                text: body.fees.texts.loading
                font: Theme.current.font("bodyMedium")
                color: Theme.text.textSecondary
            }
        }

        ErrorState {
            objectName: "slabsFailed"
            anchors.fill: parent
            visible: body.fees.contentArea === ScreenState.Error
            title: body.fees.texts.failedTitle
            error: body.fees.loadError
            onRetry: body.fees.load()
        }

        ColumnLayout {
            objectName: "slabsEmpty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 460)
            visible: body.fees.contentArea === ScreenState.Empty
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                iconData: body.emptyIcon
                color: Theme.text.textSecondary
                size: 48
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: body.fees.texts.emptyTitle
                font: Theme.current.font("titleMedium")
                color: Theme.colors.textPrimary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: body.fees.texts.emptyHint
                font: Theme.current.font("bodyMedium")
                color: Theme.text.textSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }

        ListView {
            id: list

            objectName: "slabCards"
            anchors.fill: parent
            visible: body.fees.contentArea === ScreenState.Content
            model: body.fees.cards
            spacing: 12
            topMargin: 16
            bottomMargin: 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {}

            delegate: Item {
                id: cell

                required property slabCard card

                width: ListView.view.width
                implicitHeight: slab.implicitHeight

                SlabCard {
                    id: slab

                    x: 16
                    width: cell.width - 32
                    height: implicitHeight
                    card: cell.card
                    texts: body.fees.texts
                    onNameTyped: text => body.fees.setNameText(cell.card.index, text)
                    onNameSubmitted: body.fees.submitName(cell.card.index)
                    onNumberEdited: (field, text) => body.fees.editNumber(cell.card.index, field, text)
                    onToggled: body.fees.toggleActive(cell.card.index)
                    onRemoved: body.fees.removeSlab(cell.card.index)
                }
            }
        }
    }

    SettingsSaveBar {
        Layout.fillWidth: true
        visible: body.fees.hasChanges
        text: body.fees.saveText
        busy: body.fees.busy
        onSave: body.fees.saveChanges()
    }
}
