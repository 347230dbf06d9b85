import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The page of a location that no route takes.
Page {
    id: page

    objectName: "NotFoundPage"
    title: notFound.title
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
            text: notFound.message
            font.pixelSize: 18
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Item {
            implicitHeight: 24
        }
        Button {
            objectName: "goToDashboard"
            Layout.alignment: Qt.AlignHCenter
            text: notFound.actionText
            font.capitalization: Font.MixedCase
            highlighted: true
            onClicked: notFound.goToDashboard()
        }
    }
}
