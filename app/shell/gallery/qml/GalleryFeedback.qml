pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Toasts, the confirmation, both forms of each presenter, the filter panel's header and
// pull-to-refresh, driven by a state object as a screen's would be.
GallerySection {
    id: section

    readonly property FeedbackGalleryState feedback: feedbackState

    FeedbackGalleryState {
        id: feedbackState

        view: section
    }

    Component {
        id: sampleForm

        GallerySampleForm {}
    }

    Component {
        id: sampleFilter

        GallerySampleFilter {}
    }

    GalleryCell {
        width: section.cellWidth
        boxHeight: toasts.implicitHeight + 24
        caption: qsTr("Toast kinds: success, warning, error, info, other; floating")

        Column {
            id: toasts

            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            Repeater {
                model: feedbackState.toastSamples

                delegate: ToastBar {
                    required property toast modelData

                    x: modelData.floating ? 8 : 0
                    width: toasts.width - 2 * x
                    height: implicitHeight
                    toast: modelData
                }
            }
        }
    }

    GalleryCell {
        width: section.cellWidth
        boxHeight: actions.implicitHeight + 24
        caption: qsTr("Toasts, the confirmation and the presenters")

        Flow {
            id: actions

            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            Repeater {
                model: feedbackState.toastTypes

                delegate: Button {
                    required property string modelData

                    objectName: "toast:" + modelData
                    text: qsTr("Toast: %1").arg(modelData)
                    onClicked: feedbackState.showToast(modelData)
                }
            }
            Button {
                objectName: "floatingToast"
                text: qsTr("Floating toast")
                onClicked: feedbackState.showFloatingToast(true)
            }
            Button {
                objectName: "askConfirmation"
                text: qsTr("Confirm…")
                onClicked: feedbackState.confirm(qsTr("Cancel order"), qsTr("Are you sure you want to cancel this order?"))
            }
            Button {
                objectName: "openForm"
                text: qsTr("Open form")
                onClicked: feedbackState.showForm(sampleForm)
            }
            Button {
                objectName: "openFilter"
                text: qsTr("Open filter")
                onClicked: feedbackState.openFilter(sampleFilter)
            }
            Label {
                width: actions.width
                textFormat: Text.PlainText
                text: qsTr("Last answer: %1    Last filter: %2").arg(feedbackState.lastAnswer || "-").arg(feedbackState.lastFilter || "-")
                color: Theme.text.textSecondary
            }
        }
    }

    GalleryCell {
        width: section.cellWidth
        boxHeight: 80
        caption: qsTr("FilterPanelHeader")

        Rectangle {
            width: parent.width
            height: header.height
            color: Theme.colors.surface

            FilterPanelHeader {
                id: header

                width: parent.width
                title: qsTr("Filter & Sort Orders")
                icon: Icons.lucide("filter")
            }
        }
    }

    GalleryCell {
        width: section.cellWidth
        boxHeight: 260
        caption: qsTr("Pull-to-refresh (drag the list down) over RefreshOverlay")

        RefreshOverlay {
            anchors.fill: parent
            isRefreshing: feedbackState.sampleRefreshing

            PullToRefresh {
                anchors.fill: parent
                flickable: sampleList
                refreshing: feedbackState.sampleRefreshing
                onRefresh: feedbackState.reloadSample()

                ListView {
                    id: sampleList

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    model: 3

                    delegate: Rectangle {
                        required property int index

                        width: ListView.view.width
                        height: 44
                        radius: 10
                        color: Theme.colors.surface
                        border.color: Theme.colors.border

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 12
                            textFormat: Text.PlainText
                            text: qsTr("Order %1 (reloaded %2 times)").arg(parent.index + 1).arg(feedbackState.sampleReloads)
                            color: Theme.colors.textPrimary
                        }
                    }
                }
            }
        }
    }
}
