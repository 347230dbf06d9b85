pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The service-level status of the order, fetched once when the sheet opens.
Item {
    id: sheet

    required property orderRecord order
    readonly property color bannerColor: sla.bannerColor
    readonly property string title: qsTr("SLA Status")

    objectName: "SlaStatusBottomSheet"
    implicitWidth: 520
    implicitHeight: Math.min(column.implicitHeight + 40, (Window.height > 0 ? Window.height : 800) * 0.85)

    SlaStatusBottomSheetState {
        id: sla

        order: sheet.order
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 20
        anchors.bottomMargin: 8
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 10
                color: Qt.alpha(sla.colors.warning, 0.12)

                AppIcon {
                    anchors.centerIn: parent
                    iconData: Icons.lucide("timer")
                    size: 20
                    color: sla.colors.warning
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "sheetTitle"
                    text: sheet.title
                    font: Theme.current.font("titleLarge")
                    color: sla.colors.textPrimary
                }
                Label {
                    objectName: "slaOrderId"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: sla.orderId
                    color: Theme.current.textShade(Theme.text.textSecondary)
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
            ToolButton {
                objectName: "sheetClose"
                Accessible.name: qsTr("Close")
                onClicked: sheet.Navigator.pop()

                AppIcon {
                    anchors.centerIn: parent
                    iconData: Icons.lucide("x")
                    size: 20
                    color: Theme.text.textSecondary
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: sla.colors.divider
        }

        ColumnLayout {
            objectName: "slaLoading"
            Layout.fillWidth: true
            Layout.topMargin: 24
            Layout.bottomMargin: 24
            visible: sla.loading
            spacing: 10

            ProgressSpinner {
                Layout.alignment: Qt.AlignHCenter
                size: 24
                color: sla.colors.success
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Fetching SLA data…")
                color: Theme.current.textShade(Theme.text.textSecondary)
            }
        }

        ColumnLayout {
            objectName: "slaFailed"
            Layout.fillWidth: true
            Layout.topMargin: 24
            Layout.bottomMargin: 24
            visible: sla.failed
            spacing: 8

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                iconData: Icons.lucide("alert-circle")
                size: 32
                color: sla.colors.error
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Unable to load SLA status")
                color: Theme.current.textShade(sla.colors.error)
                font.weight: Font.DemiBold
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Please try again later")
                color: Theme.current.textShade(Theme.text.textSecondary)
            }
        }

        LanedScrollView {
            id: scroll

            objectName: "slaContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !sla.loading && !sla.failed

            ColumnLayout {
                width: scroll.availableWidth
                spacing: 12

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: banner.implicitHeight + 24
                    radius: 10
                    color: Qt.alpha(sheet.bannerColor, 0.12)

                    RowLayout {
                        id: banner

                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 10

                        AppIcon {
                            iconData: Icons.lucide(sla.bannerIcon)
                            size: 22
                            color: sheet.bannerColor
                        }
                        Label {
                            objectName: "slaBanner"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: sla.bannerText
                            color: Theme.current.textShade(sheet.bannerColor)
                            font.pixelSize: 15
                            font.weight: Font.Bold
                        }
                        Rectangle {
                            id: activePill

                            visible: sla.activeText.length > 0
                            implicitWidth: active.implicitWidth + 16
                            implicitHeight: active.implicitHeight + 6
                            radius: height / 2
                            color: Qt.alpha(sheet.bannerColor, 0.2)

                            Label {
                                id: active

                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: sla.activeText
                                // On its tint over the banner's, over the sheet.
                                color: Theme.current.readable(sheet.bannerColor,
                                                              Qt.tint(Qt.tint(Theme.colors.surface, Qt.alpha(sheet.bannerColor, 0.12)),
                                                                      activePill.color))
                                font.pixelSize: 12
                            }
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: compliance.implicitHeight + 28
                    radius: Theme.components.cardRadius
                    color: sla.colors.card
                    border.width: 1
                    border.color: Qt.alpha(sla.colors.border, 0.7)

                    ColumnLayout {
                        id: compliance

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 14
                        spacing: 10

                        RowLayout {
                            Layout.fillWidth: true

                            Label {
                                Layout.fillWidth: true
                                text: qsTr("Compliance Rate")
                                color: sla.colors.textPrimary
                                font.weight: Font.DemiBold
                            }
                            Label {
                                objectName: "slaCompliance"
                                textFormat: Text.PlainText
                                text: sla.complianceText
                                color: Theme.current.textShade(sheet.bannerColor)
                                font.weight: Font.Bold
                            }
                        }
                        SlaProgressBar {
                            objectName: "slaComplianceBar"
                            Layout.fillWidth: true
                            value: sla.complianceRatio
                            fill: sheet.bannerColor
                        }
                        RowLayout {
                            Layout.fillWidth: true

                            Repeater {
                                model: sla.counts

                                delegate: ColumnLayout {
                                    id: counter

                                    required property slaStatusCount modelData

                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    spacing: 2

                                    Label {
                                        objectName: "slaCount:" + counter.modelData.caption
                                        Layout.fillWidth: true
                                        horizontalAlignment: Text.AlignHCenter
                                        textFormat: Text.PlainText
                                        text: counter.modelData.value
                                        color: Theme.current.textShade(counter.modelData.color)
                                        font.pixelSize: 22
                                        font.weight: Font.Bold
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        horizontalAlignment: Text.AlignHCenter
                                        textFormat: Text.PlainText
                                        text: counter.modelData.caption
                                        color: Theme.current.textShade(Theme.text.textSecondary)
                                        font.pixelSize: 12
                                    }
                                }
                            }
                        }
                    }
                }

                SlaSectionLabel {
                    Layout.topMargin: 4
                    visible: sla.activeCards.length > 0
                    title: qsTr("Active SLAs")
                    count: sla.activeCards.length
                    textColor: sla.colors.textPrimary
                    badgeColor: sla.colors.textSecondary
                }
                Repeater {
                    model: sla.activeCards

                    delegate: SlaActiveCardView {
                        required property slaActiveCard modelData

                        objectName: "slaActiveCard"
                        Layout.fillWidth: true
                        entry: modelData
                        colors: sla.colors
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    visible: sla.breachReason.length > 0
                    implicitHeight: reason.implicitHeight + 24
                    radius: 10
                    color: Qt.alpha(sla.colors.error, 0.08)
                    border.width: 1
                    border.color: Qt.alpha(sla.colors.error, 0.3)

                    ColumnLayout {
                        id: reason

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 12
                        spacing: 4

                        RowLayout {
                            spacing: 6

                            AppIcon {
                                iconData: Icons.lucide("info")
                                size: 16
                                color: sla.colors.error
                            }
                            Label {
                                text: qsTr("Breach Reason")
                                color: Theme.current.textShade(sla.colors.error)
                                font.weight: Font.DemiBold
                            }
                        }
                        Label {
                            objectName: "slaReason"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: sla.breachReason
                            color: Theme.current.textShade(Theme.text.textSecondary)
                            wrapMode: Text.Wrap
                        }
                    }
                }

                SlaSectionLabel {
                    Layout.topMargin: 4
                    visible: sla.historyRows.length > 0
                    title: qsTr("SLA History")
                    count: sla.historyRows.length
                    textColor: sla.colors.textPrimary
                    badgeColor: sla.colors.textSecondary
                }
                SlaHistoryTimeline {
                    objectName: "slaHistory"
                    Layout.fillWidth: true
                    visible: sla.historyRows.length > 0
                    rows: sla.historyRows
                    colors: sla.colors
                }

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 4
                    visible: sla.lastChecked.length > 0
                    spacing: 6

                    AppIcon {
                        iconData: Icons.lucide("history")
                        size: 12
                        color: Theme.text.textSecondary
                    }
                    Label {
                        objectName: "slaLastChecked"
                        textFormat: Text.PlainText
                        text: sla.lastChecked
                        color: Theme.current.textShade(Theme.text.textSecondary)
                        font.pixelSize: 11
                    }
                }
            }
        }
    }
}
