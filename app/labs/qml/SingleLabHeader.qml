import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Halvo

// The lab page's expanding header: a faint diagonal wash of the primary and secondary colours,
// and, clear of the collapsed bar, the logo box beside the lab's name, the role pill and the row
// of status, address and phone.
Item {
    id: header

    required property SingleLabScreenState lab

    readonly property semanticColors colors: lab.tokens.colors

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: header.width
                y2: header.height

                GradientStop {
                    position: 0
                    color: Qt.alpha(header.colors.primary, 0.1)
                }
                GradientStop {
                    position: 0.5
                    color: Qt.alpha(header.colors.secondary, 0.05)
                }
                GradientStop {
                    position: 1
                    color: "transparent"
                }
            }

            PathLine {
                x: header.width
                y: 0
            }
            PathLine {
                x: header.width
                y: header.height
            }
            PathLine {
                x: 0
                y: header.height
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: header.lab.sideMargin
        anchors.rightMargin: header.lab.sideMargin
        anchors.topMargin: header.lab.headerTopGap
        spacing: 16

        // The logo box: the picture, or the initial on a gradient.
        Item {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: header.lab.logoSize
            Layout.preferredHeight: header.lab.logoSize

            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 4
                radius: 18
                color: Qt.alpha(header.colors.primary, 0.18)
            }
            DiagonalGradient {
                anchors.fill: parent
                radius: 16
                begin: header.colors.primary
                end: header.colors.secondary
                visible: !logo.visible

                Label {
                    objectName: "labInitial"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: header.lab.labInitial
                    color: "white"
                    font.pixelSize: header.lab.logoSize * 0.42
                    font.bold: true
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: header.colors.surface
                visible: logo.visible
            }
            Image {
                id: logo

                objectName: "labLogoImage"
                anchors.fill: parent
                anchors.margins: 6
                source: header.lab.hasLogo ? header.lab.logoUrl : ""
                visible: header.lab.hasLogo && status === Image.Ready
                sourceSize.width: 2 * header.lab.logoSize
                sourceSize.height: 2 * header.lab.logoSize
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
            }
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: "transparent"
                border.width: 1
                border.color: Qt.alpha(header.colors.primary, 0.3)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4

            ElidedText {
                objectName: "labName"
                Layout.fillWidth: true
                text: header.lab.labName
                color: header.colors.textPrimary
                font.pixelSize: header.lab.nameSize
                font.bold: true
            }

            Rectangle {
                objectName: "rolePill"
                implicitWidth: roleText.implicitWidth + 20
                implicitHeight: roleText.implicitHeight + 6
                radius: height / 2
                color: Qt.alpha(header.colors.primary, 0.12)
                border.width: 1
                border.color: Qt.alpha(header.colors.primary, 0.3)

                Label {
                    id: roleText

                    objectName: "roleTitle"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: header.lab.roleTitle
                    color: Theme.current.textShade(header.colors.primary)
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: 8

                Row {
                    objectName: "labStatus"
                    spacing: 6

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: header.lab.statusColor
                    }
                    Label {
                        objectName: "labStatusLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: header.lab.statusLabel
                        color: Theme.current.textShade(Theme.text.textSecondary)
                        font.pixelSize: 13
                    }
                }
                Row {
                    visible: header.lab.showsAddress
                    spacing: 4

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        iconData: Icons.lucide("map-pin")
                        color: header.colors.warning
                        size: 14
                    }
                    ElidedText {
                        objectName: "labAddress"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, header.lab.addressMaxWidth)
                        text: header.lab.address
                        color: Theme.current.textShade(Theme.text.textSecondary)
                        font.pixelSize: 13
                    }
                }
                Row {
                    visible: header.lab.showsPhone
                    spacing: 4

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        iconData: Icons.lucide("phone")
                        color: Theme.text.textSecondary
                        size: 14
                    }
                    Label {
                        objectName: "labPhone"
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: header.lab.phone
                        color: Theme.current.textShade(Theme.text.textSecondary)
                        font.pixelSize: 13
                    }
                }
            }
        }
    }
}
