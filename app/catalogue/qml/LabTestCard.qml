pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One test of the catalogue: the icon, title and "mapped from" line, the tags, the price range,
// the aliases, the service-type prices, and the bottom row with the reporting time or
// "Unmapped" and the controls the user may use. A tap elsewhere opens the test.
Rectangle {
    id: root

    required property labTestCard model

    signal tapped
    signal toggled
    signal addTapped
    signal editTapped
    signal removeTapped

    implicitHeight: content.implicitHeight + 32
    radius: 14
    color: Theme.colors.card
    border.width: 1
    border.color: hover.hovered && root.model.opens ? Qt.alpha(Theme.colors.primary, 0.4) : Theme.colors.border

    HoverHandler {
        id: hover

        cursorShape: root.model.opens ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapArea {
        anchors.fill: parent
        radius: root.radius
        enabled: root.model.opens
        name: root.model.title
        description: root.model.priceRange
        onActivated: root.tapped()
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        anchors.leftMargin: 8 + root.model.sideMargin
        anchors.rightMargin: 8 + root.model.sideMargin
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 44
                implicitHeight: 44
                radius: 10
                color: Qt.alpha(Theme.colors.primary, 0.1)

                AppIcon {
                    anchors.centerIn: parent
                    iconData: root.model.icon
                    color: Theme.colors.primary
                    size: 24
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Label {
                    objectName: "labTestTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: root.model.title
                    color: Theme.colors.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "labTestMappedFrom"
                    Layout.fillWidth: true
                    visible: root.model.mappedFrom.length > 0
                    textFormat: Text.PlainText
                    text: root.model.mappedFrom
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6

                    Repeater {
                        model: root.model.tags

                        delegate: LabTestTag {
                            required property labTestTag modelData

                            label: modelData.label
                            tint: modelData.color
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                visible: root.model.priceRange.length > 0
                spacing: 2

                Label {
                    objectName: "labTestPriceRange"
                    Layout.alignment: Qt.AlignRight
                    textFormat: Text.PlainText
                    text: root.model.priceRange
                    color: Theme.text.primary
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                Label {
                    Layout.alignment: Qt.AlignRight
                    visible: root.model.optionsText.length > 0
                    textFormat: Text.PlainText
                    text: root.model.optionsText
                    color: Theme.text.textSecondary
                    font.pixelSize: 11
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: root.model.aliases.length > 0
            spacing: 6

            AppIcon {
                iconData: Icons.lucide("tag")
                color: Theme.text.textSecondary
                size: 13
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.model.aliases
                color: Theme.text.textSecondary
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }

        Flow {
            Layout.fillWidth: true
            visible: root.model.serviceTags.length > 0
            spacing: 8

            Repeater {
                model: root.model.serviceTags

                delegate: Rectangle {
                    id: serviceTag

                    required property labTestServiceTag modelData

                    implicitWidth: serviceRow.implicitWidth + 12
                    implicitHeight: 28
                    radius: 8
                    color: Qt.alpha(modelData.color, 0.08)
                    border.width: 1
                    border.color: Qt.alpha(modelData.color, 0.3)

                    RowLayout {
                        id: serviceRow

                        anchors.centerIn: parent
                        spacing: 6

                        AppIcon {
                            iconData: serviceTag.modelData.icon
                            color: serviceTag.modelData.color
                            size: 14
                        }
                        AppText {
                            textFormat: Text.PlainText
                            text: serviceTag.modelData.label
                            color: Theme.current.textShade(serviceTag.modelData.color)
                            font.pixelSize: 12
                            font.weight: Font.Medium
                        }
                        Rectangle {
                            implicitWidth: price.implicitWidth + 10
                            implicitHeight: 18
                            radius: 5
                            // The colour's shade that white reads on.
                            color: Theme.current.readable(serviceTag.modelData.color, "white")

                            AppText {
                                id: price

                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: serviceTag.modelData.price
                                color: "white"
                                font.pixelSize: 11
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                objectName: "labTestUnmapped"
                visible: root.model.unmapped
                implicitWidth: unmappedRow.implicitWidth + 14
                implicitHeight: 26
                radius: 6
                color: Qt.alpha(Theme.colors.textSecondary, 0.1)

                RowLayout {
                    id: unmappedRow

                    anchors.centerIn: parent
                    spacing: 4

                    AppIcon {
                        iconData: Icons.lucide("link")
                        color: Theme.text.textSecondary
                        size: 12
                    }
                    AppText {
                        text: qsTr("Unmapped")
                        color: Theme.text.textSecondary
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }
                }
            }
            Rectangle {
                objectName: "labTestReportingTime"
                visible: root.model.reportingTime.length > 0
                implicitWidth: timeRow.implicitWidth + 14
                implicitHeight: 26
                radius: 6
                color: Qt.alpha(Theme.colors.primary, 0.1)

                RowLayout {
                    id: timeRow

                    anchors.centerIn: parent
                    spacing: 4

                    AppIcon {
                        iconData: Icons.lucide("clock")
                        color: Theme.colors.primary
                        size: 12
                    }
                    AppText {
                        textFormat: Text.PlainText
                        text: root.model.reportingTime
                        color: Theme.text.primary
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Switch {
                objectName: "labTestActiveSwitch"
                Accessible.name: qsTr("Active: %1").arg(root.model.title)
                visible: root.model.showsSwitch
                checked: root.model.switchOn
                focusPolicy: Qt.TabFocus
                // The switch shows the loaded row; it moves when the reloaded row does.
                onToggled: {
                    checked = Qt.binding(() => root.model.switchOn);
                    root.toggled();
                }
            }
            LabTestActionButton {
                objectName: "labTestAdd"
                visible: root.model.showsAdd
                tint: Theme.colors.primary
                iconData: Icons.lucide("plus")
                tip: qsTr("Add Mapping")
                onClicked: root.addTapped()
            }
            LabTestActionButton {
                objectName: "labTestEdit"
                visible: root.model.showsEdit
                tint: Theme.colors.secondary
                iconData: Icons.lucide("notebook-pen")
                tip: qsTr("Edit Mapping")
                onClicked: root.editTapped()
            }
            LabTestActionButton {
                objectName: "labTestRemove"
                visible: root.model.showsRemove
                tint: Theme.colors.error
                iconData: Icons.lucide("x")
                tip: qsTr("Remove Mapping")
                onClicked: root.removeTapped()
            }
        }
    }
}
