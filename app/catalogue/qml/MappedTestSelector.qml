pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The search-and-pick of mapped tests: the chosen ones as removable chips, then the rows of the
// latest search to tick.
ColumnLayout {
    id: selector

    required property ApplyDiscountTabState tab

    spacing: 8

    MappedTestSelectorState {
        id: picker

        objectName: "mappedTestSelectorState"
        labId: selector.tab.labId
        chosenIds: selector.tab.mappingIds
    }

    Label {
        text: qsTr("Specific Mappings")
        font.weight: Font.DemiBold
        color: Theme.colors.textPrimary
    }
    Label {
        Layout.fillWidth: true
        text: qsTr("Search and select mapped tests to limit the discount to them. Leave empty to apply to all.")
        color: Theme.text.textSecondary
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    TextField {
        objectName: "mappedTestSearch"
        Accessible.name: placeholderText
        Layout.fillWidth: true
        placeholderText: qsTr("Search mapped tests...")
        placeholderTextColor: Theme.text.textHint
        leftPadding: 40
        rightPadding: 40
        onTextEdited: picker.textChanged(text)

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            iconData: Icons.lucide("search")
            color: Theme.text.textSecondary
            size: 18
        }
        AppBusyIndicator {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            visible: picker.searching
            running: visible
        }
    }

    Flow {
        Layout.fillWidth: true
        visible: selector.tab.mappingIds.length > 0
        spacing: 6

        Repeater {
            model: selector.tab.mappingIds

            delegate: Rectangle {
                id: chosen

                required property string modelData
                required property int index
                readonly property string label: selector.tab.mappingLabels[index] ?? modelData

                objectName: "chosenMapping"
                implicitWidth: chipRow.implicitWidth + 16
                implicitHeight: 28
                radius: 14
                color: Qt.alpha(Theme.colors.primary, 0.12)

                RowLayout {
                    id: chipRow

                    anchors.centerIn: parent
                    spacing: 4

                    Label {
                        textFormat: Text.PlainText
                        text: chosen.label
                        font.pixelSize: 12
                        color: Theme.colors.textPrimary
                    }
                    AppIconButton {
                        objectName: "removeChosenMapping"
                        Accessible.name: qsTr("Remove %1").arg(chosen.label)
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20
                        padding: 0
                        onClicked: selector.tab.toggleMapping(chosen.modelData, chosen.label, false)

                        contentItem: AppIcon {
                            iconData: Icons.lucide("x")
                            color: Theme.text.textSecondary
                            size: 14
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: picker.showsResults
        spacing: 4

        Repeater {
            model: picker.results

            delegate: Rectangle {
                id: result

                required property mappedTestRow modelData

                objectName: "mappedTestRow"
                Layout.fillWidth: true
                implicitHeight: resultRow.implicitHeight + 8
                radius: 8
                color: modelData.chosen ? Qt.alpha(Theme.colors.primary, 0.25) : "transparent"

                RowLayout {
                    id: resultRow

                    anchors.fill: parent
                    anchors.margins: 4
                    spacing: 8

                    CheckBox {
                        objectName: "mappedTestCheck"
                        Accessible.name: result.modelData.title
                        checked: result.modelData.chosen
                        onToggled: selector.tab.toggleMapping(result.modelData.mappingId, result.modelData.title,
                            checked)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            objectName: "mappedTestTitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: result.modelData.title
                            elide: Text.ElideRight
                            color: Theme.colors.textPrimary
                        }
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: result.modelData.mappingId
                            font.pixelSize: 11
                            elide: Text.ElideRight
                            color: Theme.text.textSecondary
                        }
                    }
                }
            }
        }
    }

    Label {
        objectName: "mappedTestEmpty"
        visible: !picker.showsResults
        textFormat: Text.PlainText
        text: picker.emptyText
        color: Theme.text.textSecondary
        font.pixelSize: 12
    }
}
