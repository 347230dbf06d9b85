import QtQuick
import Halvo

// The report screens' pull-to-refresh around RefreshOverlay: pulling the screen's Flickable (a
// child of the frame) down past its top and letting go asks for a refresh, on a page shorter
// than the window too; while `refreshing` the overlay covers the content with "Refreshing...".
//
//   ReportRefreshFrame {
//       anchors.fill: parent
//       flickable: scroller
//       refreshing: state.refreshing
//       onRefreshRequested: state.refresh()
//       Flickable { id: scroller; anchors.fill: parent; ... }
//       ReportHeader { flickable: scroller; ... }        // covered by the overlay too
//   }
Item {
    id: frame

    property Flickable flickable
    property bool refreshing: false
    default property alias content: holder.data

    signal refreshRequested

    RefreshOverlay {
        anchors.fill: parent
        isRefreshing: frame.refreshing

        PullToRefresh {
            anchors.fill: parent
            flickable: frame.flickable
            refreshing: frame.refreshing
            onRefresh: frame.refreshRequested()

            Item {
                id: holder

                anchors.fill: parent
            }
        }
    }
}
