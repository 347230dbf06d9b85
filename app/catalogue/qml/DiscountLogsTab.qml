pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The logs of earlier runs: the spinner, the error view, the empty text, or the count line and
// the cards; the next page loads after the last card is built, and a pull reloads the first.
Item {
    id: root

    required property string labId
    // Given by the page; a new one makes a new tab.
    property string identity

    objectName: "discountLogsTab"

    DiscountLogsTabState {
        id: logs

        objectName: "discountLogsTabState"
        labId: root.labId
        Component.onCompleted: load()
    }

    AppBusyIndicator {
        anchors.centerIn: parent
        visible: logs.contentArea === ScreenState.Loading
        running: visible
    }

    DiscountLoadError {
        objectName: "discountLogsError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: logs.contentArea === ScreenState.Error
        message: logs.errorMessage
        onRetry: logs.reload()
    }

    ColumnLayout {
        objectName: "discountLogsEmpty"
        anchors.centerIn: parent
        visible: logs.contentArea === ScreenState.Empty
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconData: Icons.lucide("history")
            color: Theme.colors.textMuted
            size: 48
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("No discount logs yet")
            color: Theme.text.textSecondary
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        visible: logs.contentArea === ScreenState.Content
        spacing: 8

        Label {
            objectName: "discountLogsCount"
            textFormat: Text.PlainText
            text: logs.countText
            font.pixelSize: 12
            font.bold: true
            color: Theme.text.textSecondary
        }

        PullToRefresh {
            Layout.fillWidth: true
            Layout.fillHeight: true
            flickable: list
            refreshing: logs.loading
            onRefresh: logs.reload()

            ListView {
                id: list

                objectName: "discountLogsList"
                anchors.fill: parent
                clip: true
                spacing: 10
                model: logs.logs
                ScrollBar.vertical: ScrollBar {
                }

                delegate: Item {
                    id: slot

                    required property discountLogCard row
                    required property bool loadingCell
                    required property int index

                    width: list.width
                    height: loadingCell ? 48 : card.implicitHeight
                    Component.onCompleted: {
                        if (!loadingCell && index === logs.logs.count - 1)
                            logs.maybeLoadMore();
                    }

                    DiscountLogCard {
                        id: card

                        objectName: "discountLogCard"
                        width: parent.width
                        visible: !slot.loadingCell
                        run: slot.row
                        onTapped: logs.openLog(slot.row.logId)
                    }
                    AppBusyIndicator {
                        anchors.centerIn: parent
                        visible: slot.loadingCell
                        running: visible
                    }
                }
            }
        }
    }
}
