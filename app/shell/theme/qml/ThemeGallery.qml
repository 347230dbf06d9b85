import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The gallery, for looking at the theme and the common views: the light and the dark palette
// side by side, then the state views, the skeletons and the feedback helpers (toasts, the
// confirmation, the presenters) in the theme in force. `section` picks the tab.
Page {
    id: root

    property alias section: tabs.currentIndex

    title: qsTr("Theme gallery")
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.colors.primary
    Material.accent: Theme.colors.accent
    Material.background: Theme.colors.scaffoldBackground
    Material.foreground: Theme.colors.textPrimary
    font.family: Theme.fontFamily

    background: Rectangle {
        color: Theme.colors.scaffoldBackground
    }

    header: TabBar {
        id: tabs

        objectName: "galleryTabs"

        // Each tab as wide as its title: a narrow window scrolls them rather than cutting titles.
        AppTabButton {
            width: implicitWidth
            text: qsTr("Palette")
        }
        AppTabButton {
            width: implicitWidth
            text: qsTr("State views")
        }
        AppTabButton {
            width: implicitWidth
            text: qsTr("Skeletons")
        }
        AppTabButton {
            width: implicitWidth
            text: qsTr("Feedback")
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        Row {
            ThemeGalleryColumn {
                width: root.width / 2
                height: parent.height
                theme: Theme.lightTheme
                heading: qsTr("Light")
            }

            ThemeGalleryColumn {
                width: root.width / 2
                height: parent.height
                theme: Theme.darkTheme
                heading: qsTr("Dark")
            }
        }

        GalleryStateViews {
            objectName: "galleryStateViews"
        }

        GallerySkeletons {
            objectName: "gallerySkeletons"
        }

        GalleryFeedback {
            objectName: "galleryFeedback"
        }
    }

    // The gallery's window has no root view: it presents its own popups and toasts.
    WidgetPresenter {
        anchors.fill: parent
    }
}
