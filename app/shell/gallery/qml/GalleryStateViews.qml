import QtQuick
import QtQuick.Controls
import Halvo

// The state views: both lines of ErrorState, EmptyState with and without its button, and
// RefreshOverlay over content.
GallerySection {
    id: section

    GalleryCell {
        width: section.cellWidth
        caption: qsTr("ErrorState, a failure while offline")

        ErrorState {
            anchors.fill: parent
            title: qsTr("Couldn't load orders")
            error: "SocketException: Connection refused"
        }
    }

    GalleryCell {
        width: section.cellWidth
        caption: qsTr("ErrorState, no failure text")

        ErrorState {
            anchors.fill: parent
            title: qsTr("Failed to load order")
        }
    }

    GalleryCell {
        width: section.cellWidth
        caption: qsTr("EmptyState with an action")

        EmptyState {
            anchors.fill: parent
            icon: Icons.lucide("flask-conical")
            title: qsTr("No labs yet")
            message: qsTr("Labs you add appear here.")
            actionLabel: qsTr("Add Lab")
            onAction: WidgetHelper.showToast(section, qsTr("Add Lab pressed"), "info")
        }
    }

    GalleryCell {
        width: section.cellWidth
        caption: qsTr("EmptyState without an action")

        EmptyState {
            anchors.fill: parent
            icon: Icons.lucide("clipboard-list")
            title: qsTr("No orders found")
            message: qsTr("Try another filter or search.")
        }
    }

    GalleryCell {
        width: section.cellWidth
        caption: qsTr("RefreshOverlay while refreshing")

        RefreshOverlay {
            anchors.fill: parent
            isRefreshing: true

            Column {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10

                Repeater {
                    model: 4

                    delegate: Rectangle {
                        width: parent.width
                        height: 56
                        radius: 12
                        color: Theme.colors.surface
                        border.color: Theme.colors.border
                    }
                }
            }
        }
    }
}
