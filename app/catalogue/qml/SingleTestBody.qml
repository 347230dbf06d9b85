pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The body of the single test page: the progress indicator, the error view when no test could be
// loaded, "Test not found", or one scrolling
// column of the header, the tab bar that stays at the top once the header has scrolled away, and
// the tabs, swiped sideways, each scrolling on its own. Made anew after every load. The body
// and each tab's content come from Repeaters of one item: a Loader gives what it makes a context
// of its own, where a bound component cannot be made.
Item {
    id: root

    required property SingleTestScreenState screen

    AppBusyIndicator {
        objectName: "testLoading"
        anchors.centerIn: parent
        visible: root.screen.contentArea === ScreenState.Loading
        running: visible
    }

    ErrorState {
        objectName: "testFailed"
        anchors.fill: parent
        visible: root.screen.contentArea === ScreenState.Error
        title: root.screen.errorTitle
        error: root.screen.errorMessage
        onRetry: root.screen.reload()
    }

    Label {
        objectName: "testNotFound"
        anchors.centerIn: parent
        visible: root.screen.contentArea === ScreenState.Empty
        text: qsTr("Test not found")
        color: Theme.text.textSecondary
        font.pixelSize: 16
    }

    Repeater {
        model: root.screen.contentArea === ScreenState.Content ? 1 : 0

        delegate: PullToRefresh {
            objectName: "testContent"
            anchors.fill: parent
            flickable: scroller
            onRefresh: root.screen.pullRefresh()

            Flickable {
                id: scroller

                anchors.fill: parent
                contentWidth: width
                contentHeight: head.height + tabBar.height + swipe.height
                boundsBehavior: Flickable.DragOverBounds
                clip: true

                TestHeaderWidget {
                    id: head

                    objectName: "testHeader"
                    width: scroller.width
                    height: implicitHeight
                    model: root.screen.header
                    opacity: root.screen.revealed ? 1 : 0
                    onEditRequested: root.screen.openMappingForm()

                    Behavior on opacity {
                        NumberAnimation {
                            duration: 500
                            easing.type: Easing.InQuad
                        }
                    }
                }

                SwipeView {
                    id: swipe

                    objectName: "testTabs"
                    y: head.height + tabBar.height
                    width: scroller.width
                    height: Math.max(0, scroller.height - tabBar.height)
                    clip: true
                    currentIndex: root.screen.currentTab
                    onCurrentIndexChanged: root.screen.currentTab = currentIndex

                    Repeater {
                        model: root.screen.tabs

                        delegate: Item {
                            id: tab

                            required property testTab modelData

                            objectName: "testTab:" + modelData.label
                            // Only the shown tab takes the keyboard.
                            enabled: tab.SwipeView.isCurrentItem

                            Repeater {
                                model: tab.modelData.view === "mapping" ? 1 : 0

                                delegate: MappingTabWidget {
                                    objectName: "mappingTab"
                                    anchors.fill: parent
                                    model: root.screen.mappingTab
                                    tones: root.screen.tones
                                    onToggleRequested: root.screen.toggleMapping()
                                    onEditRequested: root.screen.openMappingForm()
                                }
                            }
                            Repeater {
                                model: tab.modelData.view === "overview" ? 1 : 0

                                delegate: OverviewTabWidget {
                                    objectName: "overviewTab"
                                    anchors.fill: parent
                                    model: root.screen.overviewTab
                                    tones: root.screen.tones
                                }
                            }
                            Repeater {
                                model: tab.modelData.view === "analytics" ? 1 : 0

                                delegate: AnalyticsTabWidget {
                                    objectName: "analyticsTab"
                                    anchors.fill: parent
                                    model: root.screen.analyticsTab
                                    loading: root.screen.analyticsLoading
                                    tones: root.screen.tones
                                }
                            }
                            Repeater {
                                model: tab.modelData.view === "faq" ? 1 : 0

                                delegate: FaqTabWidget {
                                    objectName: "faqTab"
                                    anchors.fill: parent
                                    rows: root.screen.faqs
                                }
                            }
                            Repeater {
                                model: tab.modelData.view === "parameters" ? 1 : 0

                                delegate: ParametersTabWidget {
                                    objectName: "parametersTab"
                                    anchors.fill: parent
                                    rows: root.screen.parameters
                                    tones: root.screen.tones
                                }
                            }
                            Repeater {
                                model: tab.modelData.view === "text" ? 1 : 0

                                delegate: TestTextTab {
                                    anchors.fill: parent
                                    text: tab.modelData.text
                                    margin: root.screen.textMargin
                                }
                            }
                        }
                    }
                }

                TabBar {
                    id: tabBar

                    objectName: "testTabBar"
                    // Held at the top of the page once the header has scrolled away.
                    y: Math.max(head.height, scroller.contentY)
                    z: 2
                    width: scroller.width
                    currentIndex: root.screen.currentTab
                    onCurrentIndexChanged: root.screen.currentTab = currentIndex

                    // The style's list snaps an item to the start, cutting the first tab on a
                    // narrow page; this one only keeps the current tab in view.
                    contentItem: ListView {
                        model: tabBar.contentModel
                        currentIndex: tabBar.currentIndex
                        spacing: tabBar.spacing
                        orientation: ListView.Horizontal
                        boundsBehavior: Flickable.StopAtBounds
                        flickableDirection: Flickable.AutoFlickIfNeeded
                        highlightMoveDuration: 250
                        highlightRangeMode: ListView.ApplyRange
                        preferredHighlightBegin: 48
                        preferredHighlightEnd: width - 48
                    }
                    background: Rectangle {
                        color: Theme.colors.background

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Theme.colors.divider
                        }
                    }

                    Repeater {
                        model: root.screen.tabs

                        delegate: AppTabButton {
                            id: tabButton

                            required property testTab modelData

                            objectName: "testTabButton:" + modelData.label
                            width: implicitWidth
                            text: modelData.label
                            font.capitalization: Font.MixedCase

                            // The current tab's underline (a list's highlight is a component
                            // made in a context of its own).
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 2
                                visible: tabButton.checked
                                color: Theme.colors.accent
                            }
                        }
                    }
                }
            }
        }
    }
}
