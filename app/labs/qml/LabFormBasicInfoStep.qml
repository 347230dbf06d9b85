import QtQuick
import QtQuick.Layouts
import Halvo

// Step 0: the lab's name, e-mail address and phone number.
LabFormStepPage {
    id: step

    LabFormSectionHeader {
        Layout.fillWidth: true
        icon: "building-2"
        accent: Theme.colors.primary
        title: qsTr("Basic Information")
        subtitle: qsTr("Enter the laboratory's basic details")
    }

    CustomTextFormField {
        objectName: "labName"
        Layout.fillWidth: true
        label: qsTr("Lab Name")
        isRequired: true
        prefixIcon: Icons.lucide("building-2")
        text: step.formState.name
        errorText: step.formState.nameError
        input.onTextEdited: step.formState.name = input.text
    }

    CustomTextFormField {
        objectName: "labEmail"
        Layout.fillWidth: true
        label: qsTr("Email")
        isRequired: true
        keyboardType: "emailAddress"
        prefixIcon: Icons.lucide("mail")
        text: step.formState.email
        errorText: step.formState.emailError
        input.onTextEdited: step.formState.email = input.text
    }

    CustomTextFormField {
        objectName: "labPhone"
        Layout.fillWidth: true
        label: qsTr("Phone")
        isRequired: true
        keyboardType: "phone"
        prefixIcon: Icons.lucide("phone")
        text: step.formState.phone
        errorText: step.formState.phoneError
        input.onTextEdited: step.formState.phone = input.text
    }
}
