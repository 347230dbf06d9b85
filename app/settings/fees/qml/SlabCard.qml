import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One slab of a fee table: "Slab k" with its Active or Inactive badge, the name field with its
// check button (Enter or the button applies the name), from and to with an arrow between them,
// the fee, and the activate or deactivate button beside delete. A changed slab has the wide
// primary frame. Every decision comes with the card (slabCard) from the panel's state.
Rectangle {
    id: root

    property slabCard card
    property slabPanelTexts texts

    signal nameTyped(string text)
    signal nameSubmitted()
    signal numberEdited(int field, string text)
    signal toggled()
    signal removed()

    objectName: "slabCard:" + card.index
    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.colors.surface
    border.width: card.changed ? 2 : 1
    border.color: card.changed ? Theme.colors.primary : Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.25)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppIcon {
                iconData: Icons.lucideGlyph(0xE529)
                color: Theme.colors.primary
                size: 20
            }
            Label {
                objectName: "slabTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.card.title
                font: Theme.current.font("titleSmall")
                color: Theme.colors.textPrimary
            }
            Rectangle {
                objectName: "slabBadge"
                implicitWidth: badgeText.implicitWidth + 20
                implicitHeight: badgeText.implicitHeight + 8
                radius: height / 2
                color: Qt.alpha(root.card.badgeColor, 0.14)

                Label {
                    id: badgeText

                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: root.card.badgeText
                    font: Theme.current.font("labelMedium")
                    color: Theme.current.textShade(root.card.badgeColor)
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                text: qsTr("Slab Name")
                font: Theme.current.font("labelMedium")
                color: Theme.text.textSecondary
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                TextField {
                    objectName: "slabName"
                    Accessible.name: placeholderText
                    Layout.fillWidth: true
                    text: root.card.nameText
                    placeholderText: root.texts.nameHint
                    placeholderTextColor: Theme.text.textHint
                    font: Theme.current.font("bodyLarge")
                    topPadding: 8
                    bottomPadding: 8
                    onTextEdited: root.nameTyped(text)
                    onAccepted: root.nameSubmitted()
                }
                AppIconButton {
                    objectName: "slabNameApply"
                    Accessible.name: qsTr("Save name")
                    focusPolicy: Qt.TabFocus
                    onClicked: root.nameSubmitted()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("check")
                        color: Theme.colors.primary
                        size: 20
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            SlabNumberField {
                objectName: "slabFrom"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: root.texts.fromLabel
                prefix: root.texts.rangePrefix
                text: root.card.fromText
                onEdited: value => root.numberEdited(SlabField.From, value)
            }
            AppIcon {
                Layout.alignment: Qt.AlignBottom
                Layout.bottomMargin: 12
                iconData: Icons.lucide("arrow-right")
                color: Theme.text.textSecondary
                size: 18
            }
            SlabNumberField {
                objectName: "slabTo"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: root.texts.toLabel
                prefix: root.texts.rangePrefix
                text: root.card.toText
                onEdited: value => root.numberEdited(SlabField.To, value)
            }
        }

        SlabNumberField {
            objectName: "slabFee"
            Layout.fillWidth: true
            label: root.texts.feeLabel
            prefix: "\u20B9 "
            text: root.card.feeText
            onEdited: value => root.numberEdited(SlabField.Fee, value)
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppIconTextButton {
                objectName: "slabToggle"
                iconData: Icons.lucide(root.card.active ? "x" : "check")
                text: root.card.toggleText
                textColor: root.card.toggleColor
                borderColor: root.card.toggleColor
                onClicked: root.toggled()
            }
            Item {
                Layout.fillWidth: true
            }
            AppIconButton {
                objectName: "slabRemove"
                Accessible.name: qsTr("Remove slab")
                enabled: root.card.canRemove
                onClicked: root.removed()

                contentItem: AppIcon {
                    iconData: Icons.lucideGlyph(0xE18E)
                    color: root.card.removeColor
                    opacity: parent.enabled ? 1 : 0.35
                    size: 20
                }
            }
        }
    }
}
