import QtQuick
import Halvo

// The content of a popup: the caller's component, or a view of the module with its initial
// properties. It is the request's host, so that `Navigator.pop(value)` inside closes the popup.
Item {
    id: host

    required property PresentationRequest request
    readonly property Item contentItem: loader.item as Item

    objectName: "presentedContent"
    implicitWidth: contentItem ? contentItem.implicitWidth : 0
    implicitHeight: contentItem ? contentItem.implicitHeight : 0

    Loader {
        id: loader

        anchors.fill: parent
        focus: true
    }

    Component.onCompleted: {
        host.request.host = host;
        if (host.request.content)
            loader.sourceComponent = host.request.content;
        else
            loader.setSource(host.request.contentSource, host.request.contentProperties);
    }
}
