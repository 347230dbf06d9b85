import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A page of the sign-in flow around one task (verifying an account, resetting a password): the
// sign-in background, and a centred column at most 500 wide that scrolls when needed, with the
// gradient tile and its white icon, the heading and line, the page's content, and a full-width
// outlined button at the bottom. The column fades in (and slides up when `entranceSlide` is set)
// over `entranceDuration`; playEntrance() plays it again.
//
//   SigninTilePage {
//       tileIcon: Icons.lucide("shield")
//       heading: qsTr("Verify Identity"); subheading: qsTr("...")
//       bottomButtonName: "backToLogin"; bottomButtonText: qsTr("Back to Login")
//       bottomButtonIcon: Icons.lucide("arrow-left")
//       onBottomButtonClicked: pageState.backToLogin()
//       UserVerification { Layout.fillWidth: true ... }     // the content
//   }
ShellPage {
    id: page

    property appIconData tileIcon
    property string heading
    property string subheading
    property string bottomButtonName
    property string bottomButtonText
    property appIconData bottomButtonIcon
    property bool bottomButtonEnabled: true
    property int entranceDuration: 500
    property bool entranceSlide: false
    default property alias content: contentColumn.data
    // The entrance, 0 to 1.
    property real entrance: 0

    signal bottomButtonClicked()

    function playEntrance() {
        entranceAnimation.restart();
    }

    background: SigninBackground {
    }

    NumberAnimation {
        id: entranceAnimation

        target: page
        property: "entrance"
        from: 0
        to: 1
        duration: page.entranceDuration
        easing.type: Easing.InQuad
        running: true
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        clip: true

        ColumnLayout {
            id: column

            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (scroller.height - implicitHeight) / 2)
               + (page.entranceSlide ? (1 - page.entrance) * implicitHeight / 10 : 0)
            width: Math.min(500, scroller.width - 48)
            spacing: 24
            opacity: page.entrance

            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 80
                implicitHeight: 80

                Rectangle {
                    anchors.fill: tile
                    anchors.topMargin: 4
                    anchors.bottomMargin: -4
                    radius: tile.radius
                    color: Qt.alpha(Theme.colors.primary, 0.2)
                }
                DiagonalGradient {
                    id: tile

                    anchors.fill: parent
                    radius: 24
                    begin: BrandLook.gradient.begin
                    end: BrandLook.gradient.end

                    AppIcon {
                        objectName: "tileIcon"
                        anchors.centerIn: parent
                        iconData: page.tileIcon
                        color: "white"
                        size: 40
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                Label {
                    objectName: "pageTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: page.heading
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 28
                    font.bold: true
                    color: Theme.colors.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: page.subheading
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: Theme.text.textSecondary
                }
            }
            ColumnLayout {
                id: contentColumn

                Layout.fillWidth: true
                spacing: 24
            }
            Button {
                id: bottomButton

                objectName: page.bottomButtonName
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                enabled: page.bottomButtonEnabled
                text: page.bottomButtonText
                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    AppIcon {
                        iconData: page.bottomButtonIcon
                        color: Theme.colors.primary
                        size: 20
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: page.bottomButtonText
                        font.weight: Font.DemiBold
                        color: Theme.text.primary
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
                background: Rectangle {
                    radius: 12
                    color: bottomButton.hovered || bottomButton.visualFocus ? Qt.alpha(Theme.colors.primary, 0.06) : "transparent"
                    border.color: Theme.colors.primary
                }
                onClicked: page.bottomButtonClicked()
            }
        }
    }
}
