pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// The head of the order page: the order tile and its selectable title, the department,
// service-type and status chips, the service-level badge and the origin chips; the creation date
// and the prescriber; the reason box.
OrderCardFrame {
    id: card

    property orderRecord order
    property bool isDesktop: false
    readonly property orderHeaderView view: headerModel.header
    readonly property int chipCap: card.isDesktop ? 300 : 200
    // The backdrop's tint, strongest at its start, and the card under it: what the chips lie on.
    readonly property color backdropTint: Qt.alpha(Theme.colors.primary, card.isLight ? 0.06 : 0.14)

    objectName: "OrderHeaderWidget"
    borderColor: Qt.alpha(Theme.colors.primary, card.isLight ? 0.15 : 0.3)

    OrderHeaderWidgetState {
        id: headerModel

        order: card.order
        wide: card.isDesktop
    }

    backdrop: Rectangle {
        anchors.fill: parent
        radius: Theme.components.cardRadius
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: card.backdropTint
            }
            GradientStop {
                position: 1
                color: Qt.alpha(Theme.colors.accent, card.isLight ? 0.03 : 0.08)
            }
        }
    }

    Column {
        width: parent.width
        topPadding: card.isDesktop ? 8 : 0
        bottomPadding: card.isDesktop ? 8 : 0
        leftPadding: card.isDesktop ? 8 : 0
        rightPadding: card.isDesktop ? 8 : 0

        RowLayout {
            width: parent.width - parent.leftPadding - parent.rightPadding
            spacing: card.isDesktop ? 16 : 12

            Rectangle {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: card.isDesktop ? 56 : 40
                Layout.preferredHeight: Layout.preferredWidth
                radius: 12
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: Theme.colors.primary
                    }
                    GradientStop {
                        position: 1
                        color: Theme.colors.accent
                    }
                }

                AppIcon {
                    anchors.centerIn: parent
                    iconData: Icons.lucide("clipboard-list")
                    color: "white"
                    size: card.isDesktop ? 28 : 20
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: card.isDesktop ? 6 : 4

                TextEdit {
                    objectName: "orderTitle"
                    Layout.fillWidth: true
                    text: card.view.title
                    // Selectable, and read as the text it shows.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Theme.colors.textPrimary
                    selectionColor: Qt.alpha(Theme.colors.primary, 0.3)
                    selectedTextColor: Theme.colors.textPrimary
                    font.pixelSize: card.isDesktop ? 22 : 16
                    font.weight: Font.Bold
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    Repeater {
                        model: card.view.chips

                        delegate: OrderHeaderPill {
                            required property orderHeaderChip modelData

                            objectName: modelData.key === "status" ? "statusPill" : "headerChip:" + modelData.key
                            text: modelData.label
                            tint: modelData.color
                            icon: modelData.icon
                            dot: modelData.dot
                            maxWidth: card.chipCap
                            ground: Qt.tint(Theme.colors.card, card.backdropTint)
                        }
                    }
                    SLABadge {
                        breached: card.view.slaBreached
                    }
                    Repeater {
                        model: card.view.originChips

                        delegate: OrderHeaderPill {
                            required property orderHeaderChip modelData

                            objectName: "headerChip:" + modelData.key
                            text: modelData.label
                            tint: modelData.color
                            icon: modelData.icon
                            maxWidth: card.chipCap
                            ground: Qt.tint(Theme.colors.card, card.backdropTint)
                        }
                    }
                }
            }
        }
        Item {
            width: 1
            height: card.isDesktop ? 16 : 12
        }
        Flow {
            width: parent.width - parent.leftPadding - parent.rightPadding
            spacing: 16

            Row {
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconData: Icons.lucide("clock")
                    color: Theme.text.textSecondary
                    size: 14
                }
                AppText {
                    objectName: "headerCreated"
                    textFormat: Text.PlainText
                    text: card.view.created
                    color: Theme.text.textSecondary
                    font.pixelSize: 13
                }
            }
            Row {
                visible: card.view.prescribedBy.length > 0
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconData: card.view.prescriberIcon
                    color: Theme.colors.tertiary
                    size: 14
                }
                ElidedText {
                    objectName: "headerPrescriber"
                    widthLimit: card.isDesktop ? 400 : 200
                    width: Math.min(implicitWidth, widthLimit)
                    text: card.view.prescribedBy
                    color: Theme.text.tertiary
                    font.pixelSize: 13
                }
            }
        }
        Item {
            width: 1
            height: 8
            visible: card.view.reason.length > 0
        }
        Rectangle {
            objectName: "headerReason"
            visible: card.view.reason.length > 0
            width: parent.width - parent.leftPadding - parent.rightPadding
            height: reasonRow.implicitHeight + 16
            radius: 8
            color: Qt.alpha(Theme.colors.warning, 0.1)
            border.color: Qt.alpha(Theme.colors.warning, 0.2)

            RowLayout {
                id: reasonRow

                anchors.fill: parent
                anchors.margins: 8
                spacing: 8

                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    iconData: card.view.reasonIcon
                    color: Theme.colors.warning
                    size: 14
                }
                AppText {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.view.reason
                    color: Theme.text.warning
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
