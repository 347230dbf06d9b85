import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// The page of "/": the theme's primary colour and a white progress indicator while the splash
// decides where the user goes.
ShellPage {
    id: page

    objectName: "SplashScreen"
    title: qsTr("Halvo Provider")

    SplashScreenState {
        id: splash
    }

    background: Rectangle {
        objectName: "splashBackground"
        color: splash.background
    }

    AppBusyIndicator {
        objectName: "splashIndicator"
        anchors.centerIn: parent
        running: visible
        Material.accent: splash.indicatorColor
    }
}
