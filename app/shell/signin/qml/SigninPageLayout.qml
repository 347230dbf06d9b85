pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Halvo

// The layout of the sign-in pages (sign-in, sign-up, password recovery): the theme's diagonal
// background, the illustration panel beside the form card above 900 (the card alone below), the
// logo, and the entrance animation (the panel fades in, the card fades and slides up). A page
// gives its texts and puts its form into the card, under the title:
//
//   SigninPageLayout {
//       illustrationKicker: qsTr("Welcome to")     // optional, above the illustration's title
//       illustrationTitle: qsTr("Halvo Provider")
//       illustrationText: qsTr("Manage your laboratories ...")
//       features: pageState.features               // SigninFeature values
//       cardTitle: qsTr("Welcome Back!")
//       cardSubtitle: qsTr("Please sign in to continue")
//       CustomTextFormField { Layout.fillWidth: true ... }   // the card's content, top to bottom
//   }
ShellPage {
    id: layout

    property string illustrationKicker
    property string illustrationTitle
    property string illustrationText
    property var features: []
    property string cardTitle
    property string cardSubtitle
    // False hides the card's logo and titles (a page that shows only a spinner while it loads).
    property bool cardHeaderVisible: true
    default property alias cardContent: form.data

    readonly property bool wideLayout: layoutState.showsIllustration(width)
    readonly property real maxContent: layoutState.maxContentWidth(width)
    // The entrance, 0 to 1 over 800 ms: the fade eases in, the slide eases out.
    property real fade: 0
    property real slide: 0

    SigninPageLayoutState {
        id: layoutState
    }

    ParallelAnimation {
        running: true

        NumberAnimation {
            target: layout
            property: "fade"
            from: 0
            to: 1
            duration: 800
            easing.type: Easing.InQuad
        }
        NumberAnimation {
            target: layout
            property: "slide"
            from: 0
            to: 1
            duration: 800
            easing.type: Easing.OutQuad
        }
    }

    background: SigninBackground {
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + 48)
        clip: true

        RowLayout {
            id: content

            anchors.centerIn: parent
            width: Math.min(scroller.width - 48, layout.maxContent > 0 ? layout.maxContent : scroller.width - 32)
            spacing: 48

            ColumnLayout {
                objectName: "signinIllustration"
                Layout.fillWidth: true
                Layout.preferredWidth: 5
                visible: layout.wideLayout
                opacity: layout.fade
                spacing: 16

                SigninLogo {
                }
                Label {
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    text: layout.illustrationKicker
                    font.pixelSize: 22
                    color: Theme.text.textSecondary
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: layout.illustrationTitle
                    wrapMode: Text.WordWrap
                    font.pixelSize: 40
                    font.bold: true
                    color: Theme.text.primary
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: layout.illustrationText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 16
                    color: Theme.text.textSecondary
                }
                Repeater {
                    model: layout.features

                    delegate: RowLayout {
                        id: feature

                        required property signinFeature modelData

                        Layout.topMargin: 8
                        Layout.fillWidth: true
                        spacing: 16

                        Rectangle {
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48
                            radius: 12
                            color: feature.modelData.tile

                            AppIcon {
                                anchors.centerIn: parent
                                iconData: feature.modelData.icon
                                color: feature.modelData.color
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Label {
                                textFormat: Text.PlainText
                                text: feature.modelData.title
                                font.bold: true
                                font.pixelSize: 16
                                color: Theme.colors.textPrimary
                            }
                            Label {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: feature.modelData.description
                                wrapMode: Text.WordWrap
                                color: Theme.text.textSecondary
                            }
                        }
                    }
                }
            }

            Pane {
                id: card

                objectName: "signinCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 4
                padding: 32
                opacity: layout.fade
                transform: Translate {
                    y: (1 - layout.slide) * card.height / 10
                }
                Material.elevation: 6
                background: Rectangle {
                    radius: 20
                    color: Theme.dark ? Theme.colors.surface : "#ffffff"
                    border.color: Theme.colors.border
                }

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 16

                    SigninLogo {
                        Layout.alignment: Qt.AlignHCenter
                        visible: !layout.wideLayout && layout.cardHeaderVisible
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: layout.cardHeaderVisible
                        textFormat: Text.PlainText
                        text: layout.cardTitle
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        font.pixelSize: 28
                        font.bold: true
                        color: Theme.colors.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: layout.cardHeaderVisible
                        textFormat: Text.PlainText
                        text: layout.cardSubtitle
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        color: Theme.text.textSecondary
                    }
                    ColumnLayout {
                        id: form

                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        spacing: 16
                    }
                }
            }
        }
    }
}
