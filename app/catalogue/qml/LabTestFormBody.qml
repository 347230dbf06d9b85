pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The scrolling content of the mapping form, from the service types to the active status.
ColumnLayout {
    id: body

    required property LabTestFormState form

    spacing: 12

    component Heading: ColumnLayout {
        property string title
        property string subtitle

        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 2

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: parent.title
            color: Theme.colors.textPrimary
            font.pixelSize: body.form.compact ? 14 : 16
            font.weight: Font.DemiBold
        }
        Label {
            Layout.fillWidth: true
            visible: parent.subtitle.length > 0
            textFormat: Text.PlainText
            text: parent.subtitle
            color: Theme.text.textSecondary
            font.pixelSize: body.form.compact ? 11 : 12
            wrapMode: Text.Wrap
        }
    }

    Heading {
        title: qsTr("Service Types & Pricing")
        subtitle: qsTr("Toggle each service type to make it available. Configure pricing and priority for available services.")
    }
    Repeater {
        model: body.form.serviceCount

        delegate: LabTestServiceCardView {
            required property int index

            Layout.fillWidth: true
            form: body.form
            service: body.form.serviceCards[index]
        }
    }

    Heading {
        title: qsTr("Test Parameters")
        subtitle: qsTr("Override master test parameters for this lab")
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        TextField {
            objectName: "parameterName"
            Accessible.name: placeholderText
            Layout.fillWidth: true
            placeholderText: qsTr("Parameter name")
            placeholderTextColor: Theme.text.textHint
            text: body.form.newParameterName
            selectByMouse: true
            onTextEdited: body.form.newParameterName = text
            onAccepted: body.form.addParameter()
        }
        LabTestActionButton {
            objectName: "addParameter"
            tint: Theme.colors.primary
            iconData: Icons.lucide("plus")
            tip: qsTr("Add parameter")
            onClicked: body.form.addParameter()
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: body.form.parameters.length > 0 ? parameterColumn.implicitHeight : 44
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.border

        Label {
            anchors.centerIn: parent
            visible: body.form.parameters.length === 0
            text: qsTr("No parameters added")
            color: Theme.text.textSecondary
            font.pixelSize: 13
        }
        Column {
            id: parameterColumn

            width: parent.width
            visible: body.form.parameters.length > 0

            Repeater {
                model: body.form.parameters

                delegate: Item {
                    id: parameterRow

                    required property labTestParameterRow modelData
                    required property int index

                    width: parameterColumn.width
                    height: 48

                    Rectangle {
                        anchors.top: parent.top
                        width: parent.width
                        height: 1
                        visible: parameterRow.index > 0
                        color: Theme.colors.border
                    }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 8
                        spacing: 8

                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: parameterRow.modelData.name
                            elide: Text.ElideRight
                        }
                        LabTestTag {
                            label: parameterRow.modelData.badge
                            tint: parameterRow.modelData.badgeColor
                        }
                        Switch {
                            Accessible.name: qsTr("Calculated: %1").arg(parameterRow.modelData.name)
                            checked: parameterRow.modelData.calculated
                            onToggled: {
                                checked = Qt.binding(() => parameterRow.modelData.calculated);
                                body.form.toggleParameterCalculated(parameterRow.index);
                            }
                        }
                        LabTestActionButton {
                            tint: Theme.colors.error
                            iconData: Icons.lucide("x")
                            tip: qsTr("Remove")
                            onClicked: body.form.removeParameter(parameterRow.index)
                        }
                    }
                }
            }
        }
    }

    Heading {
        title: qsTr("Reporting Time (Hours)")
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        TextField {
            objectName: "reportingTime"
            Accessible.name: qsTr("Reporting Time (Hours)")
            Accessible.description: body.form.reportingTimeError
            Layout.fillWidth: true
            text: body.form.reportingTime
            inputMethodHints: Qt.ImhDigitsOnly
            selectByMouse: true
            leftPadding: 36
            onTextEdited: body.form.reportingTime = text

            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                iconData: Icons.lucide("clock")
                color: Theme.text.textSecondary
                size: 16
            }
        }
        AppText {
            objectName: "reportingTimeError"
            Layout.fillWidth: true
            visible: body.form.reportingTimeError.length > 0
            textFormat: Text.PlainText
            text: body.form.reportingTimeError
            color: Theme.text.error
            font.pixelSize: 11
        }
    }

    Heading {
        title: qsTr("Lab's Test Name (Optional)")
    }
    TextField {
        objectName: "labTestName"
        Accessible.name: qsTr("Lab's Test Name (Optional)")
        Layout.fillWidth: true
        placeholderText: qsTr("Name used by the lab")
        placeholderTextColor: Theme.text.textHint
        text: body.form.labTestName
        selectByMouse: true
        onTextEdited: body.form.labTestName = text
    }

    Heading {
        title: qsTr("Instructions for Patients")
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        TextField {
            objectName: "newInstruction"
            Accessible.name: placeholderText
            Layout.fillWidth: true
            placeholderText: qsTr("Add an instruction")
            placeholderTextColor: Theme.text.textHint
            text: body.form.newInstruction
            selectByMouse: true
            onTextEdited: body.form.newInstruction = text
            onAccepted: body.form.addInstruction()
        }
        LabTestActionButton {
            objectName: "addInstruction"
            tint: Theme.colors.primary
            iconData: Icons.lucide("plus")
            tip: qsTr("Add instruction")
            onClicked: body.form.addInstruction()
        }
    }
    Repeater {
        model: body.form.instructions

        delegate: RowLayout {
            id: instructionRow

            required property string modelData
            required property int index

            Layout.fillWidth: true
            spacing: 8

            AppIcon {
                iconData: Icons.lucide("info")
                color: Theme.text.textSecondary
                size: 14
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: instructionRow.modelData
                wrapMode: Text.Wrap
            }
            LabTestActionButton {
                implicitWidth: 26
                implicitHeight: 26
                tint: Theme.colors.error
                iconData: Icons.lucide("x")
                tip: qsTr("Remove")
                onClicked: body.form.removeInstruction(instructionRow.index)
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 16
        implicitHeight: activeRow.implicitHeight + 24
        radius: 10
        color: Qt.alpha(Theme.colors.primary, 0.05)
        border.width: 1
        border.color: Theme.colors.border

        RowLayout {
            id: activeRow

            anchors.fill: parent
            anchors.margins: 12
            spacing: 10

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    text: qsTr("Active Status")
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "activeText"
                    textFormat: Text.PlainText
                    text: body.form.activeText
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                }
            }
            Switch {
                objectName: "activeSwitch"
                Accessible.name: qsTr("Active Status")
                checked: body.form.isActive
                onToggled: body.form.isActive = checked
            }
        }
    }
}
