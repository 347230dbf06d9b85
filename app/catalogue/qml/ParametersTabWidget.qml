pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The catalogue parameters of a test: one card with a row per parameter, its CPT code and
// "Calculated" tags; "No parameters available" without any.
Item {
    id: root

    // testParameterRow values.
    property var rows: []
    property testPalette tones

    Label {
        anchors.centerIn: parent
        visible: root.rows.length === 0
        text: qsTr("No parameters available")
        color: Theme.text.textSecondary
        font.pixelSize: 14
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        visible: root.rows.length > 0
        contentWidth: width
        contentHeight: card.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
        }

        SectionCard {
            id: card

            x: 16
            y: 16
            width: scroller.width - 32
            title: qsTr("Test Parameters")
            iconData: Icons.lucide("list-ordered")

            Repeater {
                model: root.rows

                // One item per row, the divider above all but the first: rows made as nested
                // layouts were laid out over one another.
                delegate: Item {
                    id: row

                    required property testParameterRow modelData
                    required property int index

                    objectName: "testParameter:" + modelData.name
                    Layout.fillWidth: true
                    implicitHeight: line.y + line.implicitHeight

                    Rectangle {
                        visible: row.index > 0
                        width: parent.width
                        height: 1
                        color: Theme.colors.divider
                    }
                    RowLayout {
                        id: line

                        y: row.index > 0 ? 9 : 0
                        width: parent.width
                        spacing: 8

                        AppIcon {
                            iconData: Icons.lucide("flask-conical")
                            color: Theme.colors.primary
                            size: 16
                        }
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: row.modelData.name
                            color: Theme.colors.textPrimary
                            font.pixelSize: 15
                            font.weight: Font.Medium
                            wrapMode: Text.Wrap
                        }
                        LabTestTag {
                            visible: row.modelData.showsCpt
                            label: row.modelData.cptText
                            tint: root.tones.blue
                        }
                        LabTestTag {
                            visible: row.modelData.calculated
                            label: qsTr("Calculated")
                            tint: root.tones.purple
                        }
                    }
                }
            }
        }
    }
}
