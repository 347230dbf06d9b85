pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// One settlement in full: a spinner while loading, the error view when the load failed (or
// there is no settlement), else the bar over the sections (header, breakdown, payment, orders,
// documents, GST, metadata), refreshed from the bar or by pulling the page down.
ShellPage {
    id: page

    required property string settlementId

    // The gap between two sections.
    component SectionGap: Item {
        width: 1
        height: 20
    }

    objectName: "LabSettlementDetailScreen"
    title: screenState.barTitle

    background: Rectangle {
        color: screenState.tokens.colors.background
    }

    LabSettlementDetailScreenState {
        id: screenState

        settlementId: page.settlementId
        view: page
        media: page.media
        breakdownWidth: breakdown.width - 2 * breakdown.padding
        Component.onCompleted: load()
        onPaymentDialogOpenChanged: {
            if (paymentDialogOpen)
                paymentDialog.open();
            else
                paymentDialog.close();
        }
    }

    ProgressSpinner {
        objectName: "settlementDetailLoading"
        anchors.centerIn: parent
        visible: screenState.contentArea === ScreenState.Loading
        size: 36
    }

    SettlementErrorState {
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Error
            || screenState.contentArea === ScreenState.Empty
        tokens: screenState.tokens
        message: screenState.contentArea === ScreenState.Error ? screenState.errorMessage
                                                                : qsTr("No settlement data")
        onRetry: screenState.fetchContent()
    }

    ReportRefreshFrame {
        objectName: "settlementDetailContent"
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Content
        flickable: scroller
        refreshing: screenState.refreshing
        onRefreshRequested: screenState.reload()

        Flickable {
            id: scroller

            objectName: "settlementDetailScroller"
            anchors.fill: parent
            anchors.topMargin: bar.height
            contentWidth: width
            contentHeight: sections.height + 16 + 32
            boundsBehavior: Flickable.DragOverBounds
            clip: true

            ScrollBar.vertical: ScrollBar {
            }

            Column {
                id: sections

                x: screenState.sideMargin
                y: 16
                width: scroller.width - 2 * screenState.sideMargin
                spacing: 0

                SettlementDetailHeader {
                    width: parent.width
                    tokens: screenState.tokens
                    desktop: screenState.desktop
                    reference: screenState.reference
                    labName: screenState.labName
                    period: screenState.period
                    statusLabel: screenState.statusLabel
                    statusColor: screenState.statusColor
                    directionLabel: screenState.directionLabel
                    directionColor: screenState.directionColor
                }
                SectionGap {
                }
                SettlementBreakdownCard {
                    id: breakdown

                    width: parent.width
                    tokens: screenState.tokens
                    wide: screenState.wideBreakdown
                    boxRows: screenState.breakdownRows
                    lines: screenState.mobileBreakdownRows
                }
                SectionGap {
                }
                // An empty section is a zero-high item, which the column leaves out; the gaps
                // on both sides of it stay.
                Item {
                    width: parent.width
                    height: payment.visible ? payment.height : 0

                    SettlementPaymentCard {
                        id: payment

                        visible: screenState.paymentShown
                        width: parent.width
                        tokens: screenState.tokens
                        title: screenState.paymentTitle
                        subtitle: screenState.paymentSubtitle
                        canRecord: screenState.canRecordPayment
                        hasLink: screenState.hasPaymentLink
                        hasBank: screenState.hasBankTransfer
                        bankRows: screenState.bankRows
                        upiRows: screenState.upiRows
                        onRecordPayment: screenState.showPaymentDialog()
                        onOpenLink: screenState.openPaymentLink()
                    }
                }
                SectionGap {
                }
                SettlementOrdersCard {
                    width: parent.width
                    tokens: screenState.tokens
                    title: screenState.ordersTitle
                    subtitle: screenState.ordersSubtitle
                    orders: screenState.orderRows
                }
                SectionGap {
                }
                SettlementDocumentsCard {
                    width: parent.width
                    tokens: screenState.tokens
                    tiles: screenState.documentTiles
                    onOpenDocument: index => screenState.openDocument(index)
                }
                SectionGap {
                }
                Item {
                    width: parent.width
                    height: gst.visible ? gst.height : 0

                    SettlementInfoCard {
                        id: gst

                        objectName: "gstSection"
                        visible: screenState.gstRows.length > 0
                        width: parent.width
                        tokens: screenState.tokens
                        icon: Icons.lucide("badge-percent")
                        tint: screenState.tokens.colors.primary
                        title: qsTr("GST Details")
                        rows: screenState.gstRows
                    }
                }
                SectionGap {
                    height: 32
                }
                SettlementInfoCard {
                    objectName: "metadataSection"
                    width: parent.width
                    tokens: screenState.tokens
                    icon: Icons.lucide("info")
                    tint: screenState.tokens.colors.info
                    title: qsTr("Metadata")
                    rows: screenState.metadataRows
                }
            }
        }

        Rectangle {
            id: bar

            objectName: "settlementDetailBar"
            width: parent.width
            height: 56
            color: screenState.tokens.colors.background

            AppIconButton {
                id: back

                objectName: "detailBack"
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
                objectName: "detailTitle"
                anchors.left: back.visible ? back.right : parent.left
                anchors.leftMargin: back.visible ? 4 : screenState.sideMargin
                anchors.right: tools.left
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: screenState.barTitle
                color: screenState.tokens.colors.textPrimary
                font.pixelSize: 20
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                id: tools

                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                AppIconButton {
                    objectName: "detailRefresh"
                    anchors.verticalCenter: parent.verticalCenter
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Refresh")
                    onClicked: screenState.reload()

                    contentItem: AppIcon {
                        iconData: Icons.lucide("refresh-cw")
                        color: screenState.tokens.colors.textPrimary
                        size: 20
                    }
                }
                ProfileMenu {
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    SettlementPaymentDialog {
        id: paymentDialog

        tokens: screenState.tokens
        prompt: screenState.paymentPrompt
        submitting: screenState.busy
        fieldError: screenState.transactionError
        onSubmitRequested: text => screenState.send(text)
        onCancelRequested: screenState.closePaymentDialog()
    }
}
