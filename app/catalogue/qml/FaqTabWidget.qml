pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The questions of a test, each row opening and closing its answer by itself; "No FAQs
// available" without any.
Item {
    id: root

    // testFact values: the question as label, the answer as value.
    property var rows: []

    Label {
        anchors.centerIn: parent
        visible: root.rows.length === 0
        text: qsTr("No FAQs available")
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
            title: qsTr("Frequently Asked Questions")
            iconData: Icons.lucide("help-circle")

            Repeater {
                model: root.rows

                delegate: ColumnLayout {
                    id: row

                    required property testFact modelData
                    required property int index
                    property bool open: false

                    objectName: "testFaq:" + index
                    Layout.fillWidth: true
                    spacing: 0

                    Rectangle {
                        Layout.fillWidth: true
                        visible: row.index > 0
                        implicitHeight: 1
                        color: Theme.colors.divider
                    }
                    AppItemDelegate {
                        objectName: "testFaqQuestion"
                        text: row.modelData.label
                        Layout.fillWidth: true
                        leftPadding: 4
                        rightPadding: 4
                        onClicked: row.open = !row.open
                        Keys.onReturnPressed: row.open = !row.open

                        contentItem: RowLayout {
                            spacing: 8

                            Label {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: row.modelData.label
                                color: Theme.colors.textPrimary
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                wrapMode: Text.Wrap
                            }
                            AppIcon {
                                iconData: Icons.lucide(row.open ? "chevron-up" : "chevron-down")
                                color: Theme.text.textSecondary
                                size: 18
                            }
                        }
                    }
                    Label {
                        objectName: "testFaqAnswer"
                        Layout.fillWidth: true
                        Layout.margins: 16
                        Layout.topMargin: 4
                        visible: row.open
                        textFormat: Text.PlainText
                        text: row.modelData.value
                        color: Theme.text.textSecondary
                        font.pixelSize: 14
                        lineHeight: 1.6
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
