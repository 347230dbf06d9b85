pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// All settlements of a lab: the bar with back, refresh and the profile menu, the status chips,
// then the rows ten at a time as the list nears its end (a small spinner after the rows while a
// page loads), or the spinner, the error view over the empty view, or the empty view.
ShellPage {
    id: page

    required property string labId

    objectName: "LabSettlementListScreen"
    title: qsTr("Settlements")

    background: Rectangle {
        color: screenState.tokens.colors.background
    }

    LabSettlementListScreenState {
        id: screenState

        labId: page.labId
        media: page.media
        Component.onCompleted: load()
    }

    Rectangle {
        id: bar

        objectName: "settlementListBar"
        width: parent.width
        height: 56
        color: screenState.tokens.colors.background

        AppIconButton {
            id: back

            objectName: "listBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: screenState.canGoBack
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Back")
            onClicked: screenState.handleBackNavigation()

            contentItem: AppIcon {
                iconData: Icons.lucide("arrow-left")
                color: screenState.tokens.colors.textPrimary
                size: 22
            }
        }
        Label {
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 4 : screenState.sideMargin
            anchors.right: tools.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Settlements")
            color: screenState.tokens.colors.textPrimary
            font.pixelSize: 20
            font.bold: true
            elide: Text.ElideRight
        }
        Row {
            id: tools

            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            AppBarRefreshButton {
                objectName: "listRefresh"
                anchors.verticalCenter: parent.verticalCenter
                iconSize: 20
                iconColor: screenState.tokens.colors.textPrimary
                onClicked: screenState.reload()
            }
            ProfileMenu {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    SettlementStatusChips {
        id: chips

        anchors.top: bar.bottom
        x: screenState.sideMargin
        width: parent.width - 2 * screenState.sideMargin
        height: 56
        tokens: screenState.tokens
        accent: screenState.brandAccent
        chips: screenState.chips
        onChosen: index => screenState.chooseChip(index)
    }
    Rectangle {
        anchors.top: chips.bottom
        width: parent.width
        height: 1
        color: screenState.tokens.cardBorder
    }

    ListScreenFrame {
        id: body

        anchors.top: chips.bottom
        anchors.topMargin: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 0
        screen: screenState
        showsBar: false
        fadesIn: false
        skeleton: Item {
            anchors.fill: parent

            ProgressSpinner {
                objectName: "settlementListLoading"
                anchors.centerIn: parent
                size: 36
            }
        }
        errorView: placeholders
        emptyView: placeholders
        list.objectName: "settlementList"
        list.leftMargin: screenState.sideMargin
        list.rightMargin: screenState.sideMargin
        list.topMargin: 16
        list.bottomMargin: 16
        list.spacing: 10
        list.boundsBehavior: Flickable.StopAtBounds

        delegate: ListRowCell {
            id: cell

            required property settlementRowView row
            required property int index

            width: body.width - 2 * screenState.sideMargin
            rowHeight: settlementRow.implicitHeight
            loadingHeight: 48
            loading.objectName: "loadingMore"
            loading.spinnerSize: 22

            SettlementListRow {
                id: settlementRow

                width: parent.width
                height: parent.height
                tokens: screenState.tokens
                settlement: cell.row
                onTapped: screenState.openSettlement(cell.index)
            }
        }
    }

    // The error view over the empty view, or the empty view alone.
    Component {
        id: placeholders

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column

                x: screenState.sideMargin
                y: 16
                width: parent.width - 2 * screenState.sideMargin
                spacing: 60

                SettlementErrorState {
                    visible: screenState.contentArea === ScreenState.Error
                    width: parent.width
                    height: Math.max(implicitHeight, body.height - 32)
                    tokens: screenState.tokens
                    message: screenState.errorMessage
                    onRetry: screenState.reload()
                }
                SettlementEmptyList {
                    width: parent.width
                    tokens: screenState.tokens
                }
            }
        }
    }
}
