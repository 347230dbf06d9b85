import QtQuick
import QtQuick.Layouts
import Halvo

// Step 1: the lab's postal address; city and state, country and pin code side by side.
LabFormStepPage {
    id: step

    LabFormSectionHeader {
        Layout.fillWidth: true
        icon: "map-pin"
        accent: Theme.colors.secondary
        title: qsTr("Address Details")
        subtitle: qsTr("Enter the laboratory's physical address")
    }

    CustomTextFormField {
        objectName: "labAddress1"
        Layout.fillWidth: true
        label: qsTr("Address Line 1")
        isRequired: true
        prefixIcon: Icons.lucide("home")
        text: step.formState.address1
        errorText: step.formState.address1Error
        input.onTextEdited: step.formState.address1 = input.text
    }

    CustomTextFormField {
        objectName: "labAddress2"
        Layout.fillWidth: true
        label: qsTr("Address Line 2")
        prefixIcon: Icons.lucide("home")
        text: step.formState.address2
        input.onTextEdited: step.formState.address2 = input.text
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        CustomTextFormField {
            objectName: "labCity"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: qsTr("City")
            isRequired: true
            prefixIcon: Icons.lucide("building")
            text: step.formState.city
            errorText: step.formState.cityError
            input.onTextEdited: step.formState.city = input.text
        }

        CustomTextFormField {
            objectName: "labState"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: qsTr("State")
            isRequired: true
            prefixIcon: Icons.lucide("map")
            text: step.formState.state
            errorText: step.formState.stateError
            input.onTextEdited: step.formState.state = input.text
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        CustomTextFormField {
            objectName: "labCountry"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: qsTr("Country")
            isRequired: true
            prefixIcon: Icons.lucide("navigation")
            text: step.formState.country
            errorText: step.formState.countryError
            input.onTextEdited: step.formState.country = input.text
        }

        CustomTextFormField {
            objectName: "labPinCode"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: qsTr("Pin code")
            isRequired: true
            keyboardType: "number"
            prefixIcon: Icons.lucide("hash")
            text: step.formState.pinCode
            errorText: step.formState.pinCodeError
            input.onTextEdited: step.formState.pinCode = input.text
        }
    }
}
