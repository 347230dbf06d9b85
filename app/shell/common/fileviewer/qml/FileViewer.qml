pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Halvo

// A stored file in full, pushed as a page of its own: the title bar with the file's name and the
// Download button, then the file on a raised card (the PDF's pages one under the other, or the
// picture, zoomable and pannable), or the placeholder of a failure or of a type it cannot show.
ShellPage {
    id: page

    required property string fileId
    required property string fileName
    readonly property alias viewerState: viewer

    objectName: "FileViewer"
    title: viewer.title

    background: Rectangle {
        color: viewer.pageBackground(Theme.dark, Theme.colors.background)
    }

    header: DiagonalGradient {
        id: bar

        implicitHeight: 56
        begin: Theme.colors.primary
        end: Theme.colors.secondary

        AppIconButton {
            objectName: "fileViewerBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: Router.canPop
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Back")
            onClicked: Router.pop()

            contentItem: AppIcon {
                iconData: Icons.lucide("arrow-left")
                color: "white"
                size: 22
            }
        }

        Row {
            anchors.centerIn: parent
            spacing: 8

            AppIcon {
                id: titleIcon

                anchors.verticalCenter: parent.verticalCenter
                iconData: Icons.lucide("file")
                color: "white"
                size: 20
            }
            ElidedText {
                objectName: "fileViewerTitle"
                anchors.verticalCenter: parent.verticalCenter
                // Clear of the back and download buttons on both sides.
                width: Math.min(implicitWidth, bar.width - 2 * 56 - titleIcon.width - 8)
                text: viewer.title
                color: "white"
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
        }

        AppIconButton {
            objectName: "fileViewerDownload"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            ToolTip.visible: hovered
            ToolTip.text: viewer.downloadTooltip
            onClicked: viewer.download()

            contentItem: Item {
                implicitWidth: 22
                implicitHeight: 22

                AppIcon {
                    anchors.centerIn: parent
                    visible: !viewer.downloading
                    iconData: Icons.lucide("download")
                    color: "white"
                    size: 22
                }
                ProgressSpinner {
                    objectName: "fileViewerDownloading"
                    anchors.centerIn: parent
                    visible: viewer.downloading
                    size: 18
                    color: "white"
                }
            }
        }
    }

    FileViewerState {
        id: viewer

        objectName: "fileViewerState"
        fileId: page.fileId
        fileName: page.fileName
        view: page
        Component.onCompleted: {
            load();
            fadeIn.start();
        }
    }

    Column {
        objectName: "fileViewerLoading"
        anchors.centerIn: parent
        visible: viewer.loading
        spacing: 16

        ProgressSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 36
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: viewer.loadingText
            color: Theme.text.textSecondary
            font.pixelSize: 15
        }
    }

    Rectangle {
        id: card

        objectName: "fileViewerCard"
        anchors.fill: parent
        anchors.margins: 16
        visible: !viewer.loading
        opacity: 0
        radius: 12
        color: Theme.colors.card
        border.width: 1
        border.color: Qt.alpha(Theme.colors.border, 0.6)
        clip: true

        NumberAnimation {
            id: fadeIn

            target: card
            property: "opacity"
            from: 0
            to: 1
            duration: viewer.fadeDuration
            easing.type: Easing.InQuad
        }

        FileViewerPlaceholder {
            objectName: "fileViewerBusy"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: viewer.content === FileViewerState.Busy
            busy: true
            text: viewer.loadingText
        }

        FileViewerPlaceholder {
            objectName: "fileViewerError"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: viewer.content === FileViewerState.Failed
            iconData: Icons.lucide("alert-circle")
            tint: Theme.colors.error
            text: viewer.errorText
            detail: viewer.retryHint
        }

        FileViewerPlaceholder {
            objectName: "fileViewerUnsupported"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: viewer.content === FileViewerState.Unsupported
            iconData: Icons.lucide("file")
            tint: viewer.unsupportedTint
            text: viewer.unsupportedTitle
            detail: viewer.unsupportedText
        }

        ListView {
            objectName: "fileViewerPages"
            anchors.fill: parent
            anchors.margins: 12
            visible: viewer.content === FileViewerState.Pdf
            model: visible ? viewer.pageCount : 0
            spacing: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: FileViewerCanvas {
                required property int index

                objectName: "fileViewerPage:" + index
                width: ListView.view.width
                height: {
                    const size = viewer.pageSize(index);
                    return size.width > 0 ? width * size.height / size.width : 0;
                }
                source: viewer
                page: index
            }
        }

        Flickable {
            id: pictureArea

            property real zoom: 1
            readonly property real fit: viewer.imageSize.width > 0
                                        ? Math.min(width / viewer.imageSize.width, height / viewer.imageSize.height) : 1

            objectName: "fileViewerPicture"
            anchors.fill: parent
            anchors.margins: 12
            visible: viewer.content === FileViewerState.Picture
            clip: true
            contentWidth: Math.max(width, picture.width)
            contentHeight: Math.max(height, picture.height)
            boundsBehavior: Flickable.StopAtBounds

            function zoomTo(value) {
                const centreX = (contentX + width / 2) / contentWidth;
                const centreY = (contentY + height / 2) / contentHeight;
                zoom = viewer.clampZoom(value);
                contentX = Math.max(0, centreX * contentWidth - width / 2);
                contentY = Math.max(0, centreY * contentHeight - height / 2);
            }

            FileViewerCanvas {
                id: picture

                objectName: "fileViewerImage"
                x: (pictureArea.contentWidth - width) / 2
                y: (pictureArea.contentHeight - height) / 2
                width: viewer.imageSize.width * pictureArea.fit * pictureArea.zoom
                height: viewer.imageSize.height * pictureArea.fit * pictureArea.zoom
                source: viewer
                page: -1
            }

            PinchHandler {
                property real startZoom: 1

                target: null
                onActiveChanged: if (active) startZoom = pictureArea.zoom
                onUpdated: if (active) pictureArea.zoomTo(startZoom * activeScale)
            }
            WheelHandler {
                acceptedModifiers: Qt.ControlModifier
                onWheel: event => pictureArea.zoomTo(pictureArea.zoom * (event.angleDelta.y > 0 ? 1.1 : 1 / 1.1))
            }
        }
    }
}
