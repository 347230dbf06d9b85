import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The page of a location that no route takes.
ShellPage {
    id: page

    objectName: "NotFoundPage"
    title: qsTr("Content Not Found")
    header: RouteTitleBar {
        title: page.title
    }

    NotFoundPageState {
        id: notFound
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 0

        RouteGlyph {
            Layout.alignment: Qt.AlignHCenter
            kind: "error-outline"
            size: 64
            color: "#F44336"
        }
        Item {
            implicitHeight: 16
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Oops! The content you're looking for doesn't exist.")
            font.pixelSize: 18
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Item {
            implicitHeight: 24
        }
        AppFilledButton {
            objectName: "goToDashboard"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Go to Dashboard")
            font.capitalization: Font.MixedCase
            onClicked: notFound.goToDashboard()
        }
    }
}
