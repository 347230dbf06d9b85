import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
import Halvo

// The four-step lab form: the loading view or (edit mode without a lab) the error view, else the
// header, the step indicator, the step pages (Next and Previous slide, the indicator jumps) and
// the footer with "Previous" and "Next" or "Submit". The state decides everything.
Item {
    id: form

    // Empty to create a lab.
    property string labId
    // The media of the page the form fills.
    required property ResponsiveContext media
    // Where the router goes after a save.
    property string successLocation
    // The page that hosts the floating messages.
    property Item messageView
    readonly property alias formState: labForm

    LabFormState {
        id: labForm

        objectName: "labFormState"
        labId: form.labId
        successLocation: form.successLocation
        view: form.messageView
        media: form.media
        Component.onCompleted: {
            load();
            fadeIn.start();
        }
    }

    ColumnLayout {
        objectName: "labFormLoading"
        anchors.centerIn: parent
        visible: labForm.contentArea === ScreenState.Loading
        spacing: 12

        ProgressSpinner {
            Layout.alignment: Qt.AlignHCenter
            size: 32
        }

        Label {
            text: qsTr("Loading lab details...")
            color: Theme.text.textSecondary
        }
    }

    ErrorState {
        objectName: "labFormError"
        anchors.fill: parent
        visible: labForm.contentArea === ScreenState.Error
        title: labForm.loadErrorTitle
        error: labForm.errorMessage
        onRetry: labForm.reload()
    }

    ColumnLayout {
        id: content

        objectName: "labFormContent"
        anchors.fill: parent
        anchors.margins: labForm.wide ? 24 : 12
        visible: labForm.contentArea === ScreenState.Content
        opacity: 0
        spacing: 16

        NumberAnimation {
            id: fadeIn

            target: content
            property: "opacity"
            from: 0
            to: 1
            duration: 500
            easing.type: Easing.InQuad
        }

        Rectangle {
            objectName: "labFormHeader"
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 32
            radius: 16
            gradient: Gradient {
                orientation: Gradient.Horizontal

                // The shades that its faintest line (white at 0.9) reads on.
                GradientStop {
                    position: 0
                    color: Theme.current.fill(Theme.colors.primary, Qt.rgba(1, 1, 1, 0.9))
                }

                GradientStop {
                    position: 1
                    color: Theme.current.fill(Theme.colors.secondary, Qt.rgba(1, 1, 1, 0.9))
                }
            }

            RowLayout {
                id: headerRow

                anchors.fill: parent
                anchors.margins: 16
                spacing: 14

                Rectangle {
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: 14
                    color: Qt.rgba(1, 1, 1, 0.2)

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: Icons.lucide(labForm.headerIcon)
                        size: 24
                        color: "white"
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        objectName: "labFormTitle"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: labForm.title
                        color: "white"
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }

                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: labForm.subtitle
                        color: "white"
                        opacity: 0.9
                        font.pixelSize: 13
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }

        LabFormStepIndicator {
            objectName: "labFormIndicator"
            Layout.fillWidth: true
            formState: labForm
        }

        ListView {
            id: pages

            objectName: "labFormPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            interactive: false
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // The shown page follows the current step: Next and Previous slide in 300 ms, the
            // indicator jumps at once.
            contentX: labForm.currentStep * width

            Behavior on contentX {
                enabled: labForm.slides

                NumberAnimation {
                    duration: 300
                    easing.type: Easing.InOutQuad
                }
            }

            model: ObjectModel {
                LabFormBasicInfoStep {
                    width: pages.width
                    height: pages.height
                    // Only the shown step takes the keyboard.
                    enabled: labForm.currentStep === 0
                    formState: labForm
                }

                LabFormAddressStep {
                    width: pages.width
                    height: pages.height
                    enabled: labForm.currentStep === 1
                    formState: labForm
                }

                LabFormDocumentsStep {
                    width: pages.width
                    height: pages.height
                    enabled: labForm.currentStep === 2
                    formState: labForm
                }

                LabFormLocationStep {
                    width: pages.width
                    height: pages.height
                    enabled: labForm.currentStep === 3
                    formState: labForm
                }
            }
        }

        // Why Submit was refused, where the user looks.
        RowLayout {
            objectName: "labFormSubmitProblem"
            Layout.fillWidth: true
            visible: labForm.submitProblem !== ""
            spacing: 8

            AppIcon {
                iconData: Icons.lucide("alert-circle")
                color: Theme.text.error
                size: 18
            }
            Label {
                objectName: "labFormSubmitProblemText"
                Layout.fillWidth: true
                text: labForm.submitProblem
                color: Theme.text.error
                wrapMode: Text.WordWrap
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Button {
                objectName: "labFormPrevious"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                visible: labForm.showsPrevious
                flat: true
                font.capitalization: Font.MixedCase
                text: qsTr("Previous")
                onClicked: labForm.previousStep()

                background: Rectangle {
                    implicitHeight: 44
                    radius: 10
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.primary
                }
            }

            Button {
                id: mainButton

                objectName: "labFormNext"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !labForm.busy
                text: labForm.onLastStep ? qsTr("Submit") : qsTr("Next")
                onClicked: labForm.onLastStep ? labForm.submit() : labForm.nextStep()

                background: Rectangle {
                    implicitHeight: 44
                    radius: 10
                    color: mainButton.enabled ? Theme.colors.primary : Qt.alpha(Theme.colors.primary, 0.5)
                }

                contentItem: Item {
                    implicitHeight: 20

                    Label {
                        anchors.centerIn: parent
                        visible: !labForm.busy
                        textFormat: Text.PlainText
                        text: mainButton.text
                        color: "white"
                        font.weight: Font.DemiBold
                    }

                    ProgressSpinner {
                        objectName: "labFormSubmitting"
                        anchors.centerIn: parent
                        visible: labForm.busy
                        size: 18
                        color: "white"
                    }
                }
            }
        }
    }
}
