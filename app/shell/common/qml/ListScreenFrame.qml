pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The frame of a paged list screen over its `ListScreenState`: the bar (the search field, then
// the screen's own controls and its filter button, in a "More" menu when the bar is short of
// room), what the screen puts under the bar, and the
// content area: the screen's placeholder while the first page loads, the error view with
// "Try again", the empty view, or the rows (a column, or a grid of `columns`) under
// pull-to-refresh, faded in the first time they show, the next page asked for near their end and
// while the rows do not fill the view, and after a further page failed a row that says so with
// "Try again". A card with the keyboard focus keeps it when the rows are rebuilt.
//
//     ListScreenFrame {
//         screen: foos
//         searchName: "fooSearch"
//         barControls: ListFilterButton { count: foos.appliedFilterCount; onClicked: foos.openFilters() }
//         skeleton: FooSkeleton { anchors.fill: parent }
//         errorTitle: qsTr("Couldn't load foos")
//         emptyTitle: foos.emptyTitle
//         delegate: ListRowCell { ... }
//     }
ColumnLayout {
    id: frame

    required property ListScreenState screen

    property bool showsBar: true
    property string searchName
    property string searchClearName
    property string searchHint
    property real searchHeight: 48
    // After the search field: the screen's controls and its filter button (those the bar has no
    // room for in its "More" menu).
    property alias barControls: extras.controls
    // The width the search field keeps before the bar moves controls to the menu.
    property real searchRoom: 200
    // Between the bar and the content area.
    property alias header: headerColumn.data

    // What shows while the first page loads. The state views are made while they show, in the
    // content area (they fill it themselves).
    property Component skeleton
    property string errorName
    property string errorTitle
    // The error view (by default the common one with "Try again").
    property Component errorView: standardError
    property string emptyName
    property appIconData emptyIcon
    property string emptyTitle
    property string emptyMessage
    property string emptyActionLabel
    property appIconData emptyActionIcon
    // The empty view (by default the common one, its action emitting emptyAction).
    property Component emptyView: standardEmpty
    // Over the content area, whatever it shows.
    property alias overlay: overlayItem.data

    // Above the rows, shown and faded with them.
    property alias contentHeader: contentColumn.data
    // The object name of what holds the rows and the content header.
    property string contentName
    property Component delegate
    // More than one: the rows as a grid of that many columns, `cellHeight` high.
    property int columns: 1
    property real cellHeight: 240
    readonly property real cellWidth: gridView.cellWidth
    // How far the grid reaches past the sides, so that its cells' margins line up with the bar.
    property real gridInset: 0
    // Whether the rows fade in the first time they show.
    property bool fadesIn: true
    property alias list: column
    property alias grid: gridView

    signal emptyAction

    // The list's position and its largest position, margins counted.
    function offsetOf(view: Flickable): real {
        return view.contentY - (view.originY - view.topMargin);
    }
    function maxOffsetOf(view: Flickable): real {
        return Math.max(0, view.topMargin + view.contentHeight + view.bottomMargin - view.height);
    }
    function scrolled(view: Flickable) {
        frame.screen.scrolled(frame.offsetOf(view), frame.maxOffsetOf(view));
    }
    // The rows or the view changed size, or a page ended: rows that do not fill the view ask for
    // the next page.
    function fill() {
        if (frame.screen.contentArea !== ScreenState.Content || frame.screen.loadingMore)
            return;
        const view = frame.columns > 1 ? gridView : column;
        // The rows of the page that just came are laid out first.
        if (frame.columns > 1)
            gridView.forceLayout();
        else
            column.forceLayout();
        if (view.height <= 0)
            return;
        frame.screen.fillView(frame.offsetOf(view), frame.maxOffsetOf(view));
    }

    spacing: 12

    Connections {
        target: frame.screen

        function onStatusChanged() {
            fillLater.restart();
        }
    }
    // A card with the keyboard focus keeps it while the rows are rebuilt.
    RowFocusKeeper {
        view: frame.columns > 1 ? gridView : column
        rows: frame.screen.rows
    }
    // Once the rows are laid out.
    Timer {
        id: fillLater

        interval: 0
        onTriggered: frame.fill()
    }

    RowLayout {
        id: barRow

        Layout.fillWidth: true
        visible: frame.showsBar
        spacing: 12

        ListSearchField {
            objectName: frame.searchName
            screen: frame.screen
            clearName: frame.searchClearName
            Layout.preferredHeight: frame.searchHeight
            placeholderText: frame.searchHint
            placeholderTextColor: Theme.text.textHint
        }
        // The controls the search field leaves room for; the rest in their "More" menu.
        BarControls {
            id: extras

            spacing: 12
            moreName: "listBarMore"
            room: barRow.width - barRow.spacing - frame.searchRoom
        }
    }

    ColumnLayout {
        id: headerColumn

        Layout.fillWidth: true
        visible: headerColumn.children.length > 0
        spacing: 12
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        Repeater {
            model: frame.screen.contentArea === ScreenState.Loading ? 1 : 0
            delegate: frame.skeleton
        }
        Repeater {
            model: frame.screen.contentArea === ScreenState.Error ? 1 : 0
            delegate: frame.errorView
        }
        Repeater {
            model: frame.screen.contentArea === ScreenState.Empty ? 1 : 0
            delegate: frame.emptyView
        }

        ColumnLayout {
            id: content

            objectName: frame.contentName
            anchors.fill: parent
            visible: frame.screen.contentArea === ScreenState.Content
            spacing: 12
            opacity: frame.fadesIn ? 0 : 1

            onVisibleChanged: {
                if (visible && frame.fadesIn && !fadeIn.started) {
                    fadeIn.started = true;
                    fadeIn.start();
                }
            }

            NumberAnimation {
                id: fadeIn

                property bool started: false

                target: content
                property: "opacity"
                from: 0
                to: 1
                duration: 300
                easing.type: Easing.InQuad
            }

            ColumnLayout {
                id: contentColumn

                Layout.fillWidth: true
                visible: contentColumn.children.length > 0
                spacing: 12
            }

            PullToRefresh {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: frame.columns > 1 ? -frame.gridInset : 0
                Layout.rightMargin: frame.columns > 1 ? -frame.gridInset : 0
                flickable: frame.columns > 1 ? gridView : column
                refreshing: frame.screen.loading
                onRefresh: frame.screen.reload()

                ListView {
                    id: column

                    anchors.fill: parent
                    visible: frame.columns === 1
                    clip: true
                    model: column.visible ? frame.screen.rows : null
                    delegate: frame.delegate
                    ScrollBar.vertical: ScrollBar {
                    }

                    onContentYChanged: frame.scrolled(column)
                    onContentHeightChanged: fillLater.restart()
                    onHeightChanged: fillLater.restart()
                }
                GridView {
                    id: gridView

                    anchors.fill: parent
                    visible: frame.columns > 1
                    clip: true
                    model: gridView.visible ? frame.screen.rows : null
                    cellWidth: width / Math.max(1, frame.columns)
                    cellHeight: frame.cellHeight
                    delegate: frame.delegate
                    ScrollBar.vertical: ScrollBar {
                    }

                    onContentYChanged: frame.scrolled(gridView)
                    onContentHeightChanged: fillLater.restart()
                    onHeightChanged: fillLater.restart()
                }
            }
            // Under the rows after a further page failed: what happened, and "Try again".
            RowLayout {
                objectName: "listMoreFailed"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: content.width - 32
                visible: frame.screen.moreFailed
                spacing: 12

                AppIcon {
                    iconData: Icons.lucide("alert-circle")
                    color: Theme.colors.error
                    size: 20
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: frame.screen.moreFailedText
                    color: Theme.colors.textSecondary
                    wrapMode: Text.WordWrap
                }
                Button {
                    objectName: "listMoreRetry"
                    text: qsTr("Try again")
                    flat: true
                    onClicked: frame.screen.retryMore()
                }
            }
        }

        Item {
            id: overlayItem

            // Over the rows and the state views.
            z: 1
            anchors.fill: parent
        }
    }

    Component {
        id: standardError

        ErrorState {
            objectName: frame.errorName
            anchors.fill: parent
            title: frame.errorTitle
            error: frame.screen.errorMessage
            onRetry: frame.screen.reload()
        }
    }
    Component {
        id: standardEmpty

        EmptyState {
            objectName: frame.emptyName
            anchors.fill: parent
            icon: frame.emptyIcon
            title: frame.emptyTitle
            message: frame.emptyMessage
            actionLabel: frame.emptyActionLabel
            actionIcon: frame.emptyActionIcon
            onAction: frame.emptyAction()
        }
    }
}
