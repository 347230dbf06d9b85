import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The apply tab: the discount type, the three values, the optional scope filters, the apply
// button and the result of the last successful run.
Item {
    id: root

    required property string labId

    signal applied

    objectName: "applyDiscountTab"

    ApplyDiscountTabState {
        id: tab

        objectName: "applyDiscountTabState"
        view: root
        labId: root.labId
        onApplied: root.applied()
        Component.onCompleted: start()
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: column

            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 16

            ColumnLayout {
                spacing: 4

                Label {
                    text: qsTr("Apply a discount across lab test mappings")
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.colors.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Leave the optional filters empty to apply to all mappings of this lab.")
                    color: Theme.text.textSecondary
                    wrapMode: Text.Wrap
                }
            }

            DiscountSectionCard {
                Layout.fillWidth: true
                title: qsTr("Discount Type")

                RowLayout {
                    spacing: 0

                    DiscountSegment {
                        objectName: "percentageSegment"
                        text: qsTr("Percentage")
                        iconData: Icons.lucide("percent")
                        checked: tab.percentage
                        onClicked: tab.percentage = true
                    }
                    DiscountSegment {
                        objectName: "fixedSegment"
                        text: qsTr("Fixed")
                        iconData: Icons.lucide("indian-rupee")
                        checked: !tab.percentage
                        onClicked: tab.percentage = false
                    }
                }
            }

            DiscountSectionCard {
                id: values

                Layout.fillWidth: true
                title: qsTr("Discount Values")

                GridLayout {
                    objectName: "discountValues"
                    Layout.fillWidth: true
                    columns: tab.fieldsInRow(values.width) ? 3 : 1
                    columnSpacing: 12
                    rowSpacing: 12

                    DiscountField {
                        objectName: "homeCollectionField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Home Collection")
                        suffix: tab.suffix
                        error: tab.homeCollectionError
                        text: tab.homeCollection
                        onEdited: text => tab.homeCollection = text
                    }
                    DiscountField {
                        objectName: "labVisitField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Lab Visit")
                        suffix: tab.suffix
                        error: tab.labVisitError
                        text: tab.labVisit
                        onEdited: text => tab.labVisit = text
                    }
                    DiscountField {
                        objectName: "homeVisitField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Home Visit w/ Equipment")
                        suffix: tab.suffix
                        error: tab.homeVisitError
                        text: tab.homeVisit
                        onEdited: text => tab.homeVisit = text
                    }
                }
            }

            DiscountSectionCard {
                Layout.fillWidth: true
                title: qsTr("Scope Filters (optional)")
                iconData: Icons.lucide("filter")
                showsIcon: true

                Label {
                    text: qsTr("Department")
                    font.weight: Font.DemiBold
                    color: Theme.colors.textPrimary
                }
                AppComboBox {
                    objectName: "departmentChoice"
                    Accessible.name: qsTr("Department")
                    Layout.fillWidth: true
                    model: tab.departmentLabels
                    currentIndex: tab.departmentIndex
                    onActivated: index => tab.chooseDepartment(index)
                }

                DiscountMultiChipSelector {
                    objectName: "serviceTypeChips"
                    Layout.fillWidth: true
                    label: qsTr("Service Types")
                    chips: tab.serviceTypeChips
                    onToggled: (value, selected) => tab.toggleServiceType(value, selected)
                }

                DiscountMultiChipSelector {
                    objectName: "testSubTypeChips"
                    Layout.fillWidth: true
                    label: qsTr("Test Sub Types")
                    chips: tab.testSubTypeChips
                    onToggled: (value, selected) => tab.toggleTestSubType(value, selected)
                }

                MappedTestSelector {
                    Layout.fillWidth: true
                    tab: tab
                }
            }

            AppFilledButton {
                id: applyButton

                objectName: "applyDiscountButton"
                text: tab.applyLabel
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                enabled: !tab.busy
                labelColor: Theme.colors.textInverse
                onClicked: tab.submit()

                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    AppBusyIndicator {
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20
                        visible: tab.busy
                        running: visible
                    }
                    AppIcon {
                        visible: !tab.busy
                        iconData: Icons.lucide("badge-percent")
                        color: applyButton.labelColor
                        size: 18
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: tab.applyLabel
                        color: applyButton.labelColor
                        font.weight: Font.DemiBold
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }

            DiscountResultCard {
                objectName: "discountResultCard"
                Layout.fillWidth: true
                visible: tab.hasResult
                tab: tab
            }
        }
    }
}
