pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The lab's mapping of a test: its status, reporting time, prices per service type, parameters
// and instructions, with the switch and "Edit" (or "Add Mapping" for a test not mapped yet) for
// users who may change it.
Item {
    id: root

    property mappingTab model
    property testPalette tones

    signal toggleRequested
    signal editRequested

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: card.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
        }

        Rectangle {
            id: card

            x: 16
            y: 16
            width: scroller.width - 32
            implicitHeight: column.implicitHeight + 32
            radius: 16
            color: Theme.colors.surface
            border.width: 1
            border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.6)

            ColumnLayout {
                id: column

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                spacing: 12

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    AppIcon {
                        iconData: Icons.lucide("settings")
                        color: Theme.colors.primary
                        size: 20
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Mapping Details")
                        color: Theme.colors.textPrimary
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Switch {
                        objectName: "mappingSwitch"
                        Accessible.name: qsTr("Mapping active")
                        visible: root.model.mapped && root.model.canUpdate
                        checked: root.model.active
                        // The switch moves when the reloaded test does.
                        onToggled: {
                            checked = Qt.binding(() => root.model.active);
                            root.toggleRequested();
                        }
                    }
                    AppFilledButton {
                        objectName: root.model.mapped ? "mappingEdit" : "mappingAdd"
                        visible: root.model.canUpdate
                        text: root.model.mapped ? qsTr("Edit") : qsTr("Add Mapping")
                        font.capitalization: Font.MixedCase
                        onClicked: root.editRequested()
                    }
                }

                ColumnLayout {
                    objectName: "mappingEmpty"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    Layout.bottomMargin: 16
                    visible: !root.model.mapped
                    spacing: 8

                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        iconData: Icons.lucide("link")
                        color: Qt.alpha(Theme.colors.textSecondary, 0.5)
                        size: 48
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("This test is not mapped yet")
                        color: Theme.colors.textPrimary
                        font.pixelSize: 15
                        font.weight: Font.Medium
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Add mapping to set pricing and enable this test for orders")
                        color: Theme.text.textSecondary
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: root.model.mapped
                    spacing: 12

                    MappingRow {
                        objectName: "mappingStatus"
                        label: qsTr("Status")
                        value: root.model.statusText
                        tint: root.model.statusColor
                    }
                    MappingRow {
                        objectName: "mappingReportingTime"
                        label: qsTr("Reporting Time")
                        value: root.model.reportingTime
                        tint: root.tones.blue
                    }

                    MappingSectionTitle {
                        title: qsTr("Service Types & Pricing")
                    }
                    Repeater {
                        model: root.model.pricingCards

                        delegate: MappingPricingCard {
                            required property testPricingCard modelData

                            objectName: "mappingPricing:" + modelData.label
                            Layout.fillWidth: true
                            card: modelData
                            tones: root.tones
                        }
                    }
                    Label {
                        objectName: "mappingPricingEmpty"
                        Layout.fillWidth: true
                        visible: root.model.pricingEmptyText.length > 0
                        textFormat: Text.PlainText
                        text: root.model.pricingEmptyText
                        color: Theme.text.textSecondary
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }

                    MappingSectionTitle {
                        visible: root.model.parameters.length > 0
                        title: qsTr("Parameters")
                        badge: root.model.parametersBadge
                    }
                    MappingList {
                        objectName: "mappingParameters"
                        visible: root.model.parameters.length > 0

                        Repeater {
                            model: root.model.parameters

                            delegate: ColumnLayout {
                                id: parameter

                                required property testParameterRow modelData
                                required property int index

                                Layout.fillWidth: true
                                spacing: 0

                                Rectangle {
                                    Layout.fillWidth: true
                                    visible: parameter.index > 0
                                    implicitHeight: 1
                                    color: Theme.colors.divider
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.margins: 10
                                    spacing: 8

                                    Rectangle {
                                        implicitWidth: 6
                                        implicitHeight: 6
                                        radius: 3
                                        color: Theme.colors.primary
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        textFormat: Text.PlainText
                                        text: parameter.modelData.name
                                        color: Theme.colors.textPrimary
                                        font.pixelSize: 13
                                        wrapMode: Text.Wrap
                                    }
                                    Rectangle {
                                        visible: parameter.modelData.calculated
                                        implicitWidth: calculated.implicitWidth + 12
                                        implicitHeight: calculated.implicitHeight + 6
                                        radius: 6
                                        color: Qt.alpha(root.tones.purple, 0.1)

                                        RowLayout {
                                            id: calculated

                                            anchors.centerIn: parent
                                            spacing: 4

                                            AppIcon {
                                                iconData: Icons.lucide("hash")
                                                color: root.tones.purple
                                                size: 11
                                            }
                                            Label {
                                                text: qsTr("Calculated")
                                                color: Theme.current.textShade(root.tones.purple)
                                                font.pixelSize: 11
                                                font.weight: Font.DemiBold
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    MappingSectionTitle {
                        visible: root.model.instructions.length > 0
                        title: qsTr("Instructions")
                        badge: root.model.instructionsBadge
                    }
                    MappingList {
                        objectName: "mappingInstructions"
                        visible: root.model.instructions.length > 0

                        Repeater {
                            model: root.model.instructions

                            delegate: ColumnLayout {
                                id: instruction

                                required property string modelData
                                required property int index

                                Layout.fillWidth: true
                                spacing: 0

                                Rectangle {
                                    Layout.fillWidth: true
                                    visible: instruction.index > 0
                                    implicitHeight: 1
                                    color: Theme.colors.divider
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.margins: 10
                                    spacing: 8

                                    AppIcon {
                                        iconData: Icons.lucide("info")
                                        color: Theme.text.textSecondary
                                        size: 14
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        textFormat: Text.PlainText
                                        text: instruction.modelData
                                        color: Theme.colors.textPrimary
                                        font.pixelSize: 13
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
