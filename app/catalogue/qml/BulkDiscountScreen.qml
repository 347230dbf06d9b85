pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A lab's bulk discounts: the apply tab and the logs of earlier runs. A successful run gives the
// logs tab a new identity (it loads afresh) and slides over to it.
ShellPage {
    id: page

    required property string labId

    objectName: "BulkDiscountScreen"
    title: qsTr("Bulk Discount")
    header: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        title: page.title
    }
    background: Rectangle {
        color: Theme.colors.background
    }

    BulkDiscountScreenState {
        id: screen
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: tabs

            objectName: "bulkDiscountTabs"
            Layout.fillWidth: true
            currentIndex: screen.tab
            onCurrentIndexChanged: screen.tab = currentIndex

            BulkDiscountTabButton {
                objectName: "applyTabButton"
                text: qsTr("Apply Discount")
                iconData: Icons.lucide("badge-percent")
            }
            BulkDiscountTabButton {
                objectName: "logsTabButton"
                text: qsTr("Discount Logs")
                iconData: Icons.lucide("history")
            }
        }

        SwipeView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            interactive: false
            clip: true
            currentIndex: screen.tab

            ApplyDiscountTab {
                enabled: SwipeView.isCurrentItem
                labId: page.labId
                onApplied: screen.onApplied()
            }

            Item {
                enabled: SwipeView.isCurrentItem

                // One logs tab per identity: a new identity makes a new tab.
                Repeater {
                    model: [screen.logsIdentity]

                    DiscountLogsTab {
                        required property string modelData

                        width: parent.width
                        height: parent.height
                        labId: page.labId
                        identity: modelData
                    }
                }
            }
        }
    }
}
