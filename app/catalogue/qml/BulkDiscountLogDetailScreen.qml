pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One logged run: its summary, the count line and the changed mappings, twenty at a time as the
// list nears its end. Back goes to the page before, else to the lab's bulk discount page.
ShellPage {
    id: page

    required property string labId
    required property string logId

    objectName: "BulkDiscountLogDetailScreen"
    title: qsTr("Discount Log")
    header: ToolBar {
        implicitHeight: 56

        background: Rectangle {
            color: Theme.colors.background

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.colors.border
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            spacing: 4

            AppIconButton {
                objectName: "logDetailBack"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Back")
                onClicked: detail.back()

                contentItem: AppIcon {
                    iconData: Icons.lucide("arrow-left")
                    color: Theme.colors.textPrimary
                    size: 20
                }
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: page.title
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: Theme.colors.textPrimary
                elide: Text.ElideRight
            }
        }
    }
    background: Rectangle {
        color: Theme.colors.background
    }

    BulkDiscountLogDetailScreenState {
        id: detail

        objectName: "logDetailState"
        labId: page.labId
        logId: page.logId
        Component.onCompleted: load()
    }

    AppBusyIndicator {
        anchors.centerIn: parent
        visible: detail.contentArea === ScreenState.Loading
        running: visible
    }

    DiscountLoadError {
        objectName: "logDetailError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: detail.contentArea === ScreenState.Error
        message: detail.errorMessage
        onRetry: detail.reload()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        visible: detail.contentArea === ScreenState.Content
        spacing: 12

        DiscountLogCard {
            objectName: "logSummary"
            Layout.fillWidth: true
            visible: detail.hasSummary
            run: detail.summary
            tappable: false
        }

        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "logItemsCount"
                textFormat: Text.PlainText
                text: detail.countText
                font.pixelSize: 12
                color: Theme.text.textSecondary
            }
            Item {
                Layout.fillWidth: true
            }
            AppBusyIndicator {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                visible: detail.loadingMore
                running: visible
            }
            Label {
                objectName: "logItemsMore"
                visible: detail.moreText.length > 0
                textFormat: Text.PlainText
                text: detail.moreText
                font.pixelSize: 12
                color: Theme.text.textSecondary
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: items

                objectName: "logItemsList"
                anchors.fill: parent
                clip: true
                visible: detail.items.count > 0
                model: detail.items
                ScrollBar.vertical: ScrollBar {
                    id: itemsBar
                }
                onContentYChanged: detail.onScroll(contentY - originY, contentHeight - height)

                delegate: DiscountLogItemView {
                    required property discountLogItemRow row

                    // The scroll bar gets a lane of its own beside the amounts.
                    width: items.width - (itemsBar.size < 1 ? itemsBar.width + 4 : 0)
                    item: row
                }
            }

            Label {
                anchors.centerIn: parent
                visible: detail.items.count === 0
                text: qsTr("No items in this log")
                color: Theme.text.textSecondary
            }
        }
    }
}
