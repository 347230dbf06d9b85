import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The application bar of every page: the back or drawer button on the left (chosen by the
// location, the page's width and whether it lies in the shell), the brand mark outside the
// shell, the title, the page's actions, the theme switcher and the profile menu. A page puts it
// in its header with its media and scope (the page contract), its title and its actions:
//
//     ShellPage {
//         id: page
//
//         header: CustomAppBar {
//             media: page.media
//             shellScope: page.shellScope
//             drawer: drawer                  // optional: the page's CustomDrawer, if it has one
//             title: qsTr("Lab Users")
//             actions: [
//                 ToolButton {
//                     ToolTip.visible: hovered
//                     ToolTip.text: qsTr("Refresh")
//                     onClicked: usersState.refresh()
//
//                     contentItem: AppIcon {
//                         iconData: Icons.lucide("refresh-cw")
//                     }
//                 }
//             ]
//         }
//
//         CustomDrawer {
//             id: drawer
//
//             available: usersState.showsDrawer    // narrow pages carry it
//         }
//     }
ToolBar {
    id: bar

    required property ResponsiveContext media
    required property ShellNavigationScope shellScope
    property string title
    // The drawer that the drawer button opens, or null.
    property CustomDrawer drawer: null
    // The page's own buttons, placed before the theme switcher and the profile menu; those the
    // bar has no room for are in its "More" menu (BarControls).
    property alias actions: actionRow.controls
    // How much of its title the bar keeps in sight before it moves actions to the menu.
    property real titleRoom: 140

    objectName: "customAppBar"
    implicitHeight: 56
    padding: 0
    Material.foreground: appBar.foreground
    Material.elevation: 0

    background: Rectangle {
        color: appBar.background

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.colors.border
        }
    }

    CustomAppBarState {
        id: appBar

        media: bar.media
        shellScope: bar.shellScope
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: appBar.leftButton === CustomAppBarState.NoButton ? 16 : 4
        spacing: 0

        AppIconButton {
            objectName: "appBarBack"
            visible: appBar.leftButton === CustomAppBarState.MobileBack
            ToolTip.visible: hovered
            ToolTip.text: appBar.leftTooltip
            onClicked: appBar.back()

            contentItem: AppIcon {
                iconData: appBar.backIcon
                color: appBar.foreground
            }
        }
        AbstractButton {
            id: desktopBack

            objectName: "appBarDesktopBack"
            Accessible.name: qsTr("Back")
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            Layout.leftMargin: 4
            visible: appBar.leftButton === CustomAppBarState.DesktopBack
            hoverEnabled: true
            onClicked: appBar.back()

            background: Rectangle {
                radius: 8
                color: desktopBack.pressed ? Qt.alpha(appBar.foreground, 0.16)
                                           : desktopBack.hovered ? Qt.alpha(appBar.foreground, 0.08) : "transparent"
            }
            contentItem: AppIcon {
                iconData: appBar.backIcon
                color: appBar.foreground
            }
        }
        AppIconButton {
            objectName: "appBarDrawer"
            visible: appBar.leftButton === CustomAppBarState.DrawerButton
            ToolTip.visible: hovered
            ToolTip.text: appBar.leftTooltip
            onClicked: {
                if (bar.drawer)
                    bar.drawer.open();
            }

            contentItem: AppIcon {
                iconData: appBar.drawerIcon
                color: appBar.foreground
            }
        }
        DiagonalGradient {
            objectName: "appBarBrand"
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            Layout.leftMargin: 8
            Layout.rightMargin: 4
            visible: appBar.showsBrandMark
            radius: 8
            begin: BrandLook.gradient.begin
            end: BrandLook.gradient.end

            AppIcon {
                anchors.centerIn: parent
                iconData: appBar.brandIcon
                color: "white"
                size: 18
            }
        }
        // The title and the page's actions share what the other parts leave; actions the title's
        // room cannot spare go to the actions' "More" menu.
        Item {
            id: middle

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 8

            ElidedText {
                id: title

                objectName: "appBarTitle"
                anchors.left: parent.left
                anchors.right: actionRow.left
                anchors.verticalCenter: parent.verticalCenter
                text: bar.title
                font: Theme.current.font("titleLarge")
                color: appBar.foreground
            }
            BarControls {
                id: actionRow

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                moreName: "appBarMore"
                room: middle.width - Math.min(title.implicitWidth, bar.titleRoom)
            }
        }
        ThemeSwitcher {
        }
        ProfileMenu {
        }
        Item {
            Layout.preferredWidth: 8
        }
    }
}
