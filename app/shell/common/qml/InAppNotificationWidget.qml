pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The in-app notification banners, oldest at the top. Nothing is drawn and no taps are taken
// while the list is empty; a banner has no controls and keeps taps from the view below.
Item {
    id: widget

    readonly property bool hasBanners: !notes.empty

    objectName: "inAppNotifications"
    visible: hasBanners
    implicitHeight: notes.empty ? 0 : column.implicitHeight

    InAppNotificationWidgetState {
        id: notes
    }

    Column {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        width: widget.width * notes.widthFactor

        Repeater {
            model: notes.banners

            delegate: Item {
                id: slot

                required property inAppBanner modelData

                objectName: "inAppBanner"
                width: parent ? parent.width : 0
                implicitHeight: banner.height + 8

                // A light shadow, 2 below the banner, softened by a wider, fainter edge.
                Rectangle {
                    x: -2
                    y: 2
                    width: banner.width + 4
                    height: banner.height + 2
                    radius: 12
                    color: Qt.rgba(0, 0, 0, 0.05)
                }
                Rectangle {
                    y: 2
                    width: banner.width
                    height: banner.height
                    radius: 10
                    color: slot.modelData.shadow
                }

                Rectangle {
                    id: banner

                    width: slot.width
                    height: row.implicitHeight + 20
                    radius: 10
                    color: slot.modelData.background
                    border.width: 1
                    border.color: slot.modelData.border
                    Announcer.message: slot.modelData.spoken
                    Announcer.quiet: !slot.modelData.fresh

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.AllButtons
                        hoverEnabled: true
                    }

                    Row {
                        id: row

                        x: 12
                        y: 10
                        width: banner.width - 24
                        spacing: 8

                        AppIcon {
                            iconData: slot.modelData.icon
                            size: 18
                            color: slot.modelData.foreground
                        }

                        Column {
                            width: row.width - 18 - row.spacing

                            Label {
                                objectName: "bannerTitle"
                                width: parent.width
                                visible: slot.modelData.showTitle
                                textFormat: Text.PlainText
                                text: slot.modelData.title
                                color: slot.modelData.foreground
                                font.pixelSize: 14
                                font.bold: true
                                wrapMode: Text.Wrap
                                bottomPadding: 4
                            }
                            Label {
                                objectName: "bannerMessage"
                                width: parent.width
                                textFormat: Text.PlainText
                                text: slot.modelData.message
                                color: slot.modelData.foreground
                                font.pixelSize: 13
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }
}
