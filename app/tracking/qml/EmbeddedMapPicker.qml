import QtQuick
import QtWebEngine
import QtWebChannel
import Halvo

// The picker map: its own page in a transparent web view with the "locationSelected" channel.
// A point picked on the map is reported by locationSelected; only the page itself may load.
Item {
    id: root

    property string apiKey
    property string mapId
    property real latitude
    property real longitude
    readonly property alias mapState: mapState
    readonly property alias webView: web

    signal locationSelected(real latitude, real longitude)

    // Both coordinates of one rebuild reach the state as one point.
    function passPoint() {
        mapState.setPoint(root.latitude, root.longitude);
    }

    onLatitudeChanged: root.passPoint()
    onLongitudeChanged: root.passPoint()
    Component.onCompleted: root.passPoint()

    EmbeddedMapPickerState {
        id: mapState

        apiKey: root.apiKey
        mapId: root.mapId
        onRunScript: script => web.runJavaScript(script)
        onLocationSelected: (latitude, longitude) => root.locationSelected(latitude, longitude)
    }

    WebChannel {
        id: channel

        Component.onCompleted: channel.registerObjects({
            "locationSelected": mapState.channel
        })
    }

    WebEngineView {
        id: web

        objectName: "pickerWebView"
        anchors.fill: parent
        backgroundColor: "transparent"
        settings.javascriptEnabled: true
        settings.localContentCanAccessRemoteUrls: true
        webChannel: channel
        url: mapState.pageUrl
        onLoadingChanged: info => {
            if (info.status === WebEngineView.LoadSucceededStatus)
                mapState.pageFinished();
        }
        onNavigationRequested: request => {
            if (!mapState.allowsNavigation(request.url, request.isMainFrame))
                request.reject();
        }
        onNewWindowRequested: request => {
            // Not opened: the map has no windows of its own.
        }
    }
}
