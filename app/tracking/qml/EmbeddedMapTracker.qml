import QtQuick
import QtWebEngine
import Halvo

// The tracker map: its own page in a transparent web view, fed by the state's scripts. Only the
// page itself may load in it; other navigations and new windows are refused.
Item {
    id: root

    property string apiKey
    property string mapId
    property mapPoint currentLocation
    property mapPoint destination
    // The page's own state, for tests.
    readonly property alias mapState: mapState
    readonly property alias webView: web

    EmbeddedMapTrackerState {
        id: mapState

        apiKey: root.apiKey
        mapId: root.mapId
        currentLocation: root.currentLocation
        destination: root.destination
        onRunScript: script => web.runJavaScript(script)
    }

    WebEngineView {
        id: web

        objectName: "trackerWebView"
        anchors.fill: parent
        backgroundColor: "transparent"
        settings.javascriptEnabled: true
        settings.localContentCanAccessRemoteUrls: true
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
