import QtQuick
import Halvo

// The content of a popup: the caller's component (made in its own context), or a view of the
// module with its initial properties, filling this item. It is the request's host, so that
// `Navigator.pop(value)` inside closes the popup.
Item {
    id: host

    required property PresentationRequest request
    property Item contentItem: null

    objectName: "presentedContent"
    implicitWidth: contentItem ? contentItem.implicitWidth : 0
    implicitHeight: contentItem ? contentItem.implicitHeight : 0

    Binding {
        when: host.contentItem !== null
        target: host.contentItem
        property: "width"
        value: host.width
    }
    Binding {
        when: host.contentItem !== null
        target: host.contentItem
        property: "height"
        value: host.height
    }

    Component.onCompleted: {
        host.request.host = host;
        host.contentItem = host.request.createContent(host);
        if (host.contentItem)
            host.contentItem.focus = true;
    }
}
