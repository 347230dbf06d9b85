pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// One theme's semantic colours, swatches, tokens, icons and a few controls.
Pane {
    id: root

    property themeRef theme
    property string heading

    readonly property color textColor: theme.colors.textPrimary
    readonly property color mutedColor: theme.textShade(theme.colors.textSecondary)

    Material.theme: theme.dark ? Material.Dark : Material.Light
    Material.primary: theme.colors.primary
    Material.accent: theme.colors.accent
    Material.background: theme.colors.scaffoldBackground
    Material.foreground: textColor
    font.family: Theme.fontFamily
    padding: 16

    background: Rectangle {
        color: root.theme.colors.scaffoldBackground
    }

    ThemeGalleryState {
        id: state

        theme: root.theme
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Label {
            textFormat: Text.PlainText
            text: root.heading
            font: root.theme.font("headlineSmall")
            color: root.textColor
        }

        GridLayout {
            columns: 8
            columnSpacing: 6
            rowSpacing: 4

            Repeater {
                model: state.semanticCells

                delegate: ColumnLayout {
                    id: cell

                    required property galleryCell modelData

                    spacing: 2

                    Rectangle {
                        Layout.preferredWidth: 68
                        Layout.preferredHeight: 26
                        radius: 6
                        color: cell.modelData.color
                        border.color: cell.modelData.border
                        border.width: 1
                    }

                    // A long name drawn smaller to fit under its swatch.
                    Label {
                        Layout.preferredWidth: 68
                        textFormat: Text.PlainText
                        text: cell.modelData.name
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 7
                        font.pixelSize: 9
                        color: cell.modelData.textColor
                    }
                }
            }
        }

        Flow {
            Layout.preferredWidth: 10 * 18 + 12
            spacing: 0

            Repeater {
                model: state.swatchCells

                delegate: Rectangle {
                    required property color modelData

                    width: 18
                    height: 18
                    color: modelData
                }
            }
        }

        Row {
            spacing: 6

            Repeater {
                model: state.tokenCells

                delegate: Rectangle {
                    id: token

                    required property galleryCell modelData

                    width: 62
                    height: 24
                    radius: 12
                    color: modelData.color
                    border.color: modelData.border

                    Label {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: token.modelData.name
                        font.pixelSize: 9
                        color: token.modelData.textColor
                    }
                }
            }
        }

        Label {
            text: qsTr("Lucide, Material, health (outline) and health (two-tone)")
            font: root.theme.font("labelMedium")
            color: root.mutedColor
        }

        Row {
            spacing: 8

            Repeater {
                model: state.lucideCells

                delegate: AppIcon {
                    required property galleryCell modelData

                    iconData: modelData.icon
                    color: modelData.color
                    size: 26
                }
            }
        }

        Row {
            spacing: 8

            Repeater {
                model: state.materialCells

                delegate: AppIcon {
                    required property galleryCell modelData

                    iconData: modelData.icon
                    color: modelData.color
                    size: 26
                }
            }
        }

        Row {
            spacing: 8

            Repeater {
                model: state.healthCells

                delegate: AppIcon {
                    required property galleryCell modelData

                    iconData: modelData.icon
                    color: modelData.color
                    size: 30
                }
            }
        }

        Row {
            spacing: 8

            Repeater {
                model: state.twoToneCells

                delegate: HalvoIcon {
                    required property galleryCell modelData

                    icon: modelData.name
                    size: 34
                    twoTone: true
                    primaryColor: modelData.color
                    secondaryColor: modelData.secondary
                }
            }
        }

        RowLayout {
            spacing: 12

            AppFilledButton {
                text: qsTr("Save")
                fillColor: root.theme.colors.accent
            }

            Switch {
                Accessible.name: qsTr("Switch")
                checked: true
            }

            TextField {
                Accessible.name: placeholderText
                Layout.preferredWidth: 180
                placeholderText: qsTr("Search orders")
                placeholderTextColor: root.theme.textShade(root.theme.colors.textHint)
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
