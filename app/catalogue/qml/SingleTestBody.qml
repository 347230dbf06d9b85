import QtQuick
import QtQuick.Controls
import Halvo

// The body of the single test page: the progress indicator, "Test not found", or one scrolling
// column of the header, the tab bar that stays at the top once the header has scrolled away, and
// the tabs, swiped sideways, each scrolling on its own. Made anew after every load. Not bound:
// the body and the tabs are made by Loaders, which give each its own context.
Item {
    id: root

    required property SingleTestScreenState screen

    BusyIndicator {
        objectName: "testLoading"
        anchors.centerIn: parent
        visible: root.screen.area === SingleTestScreenState.Loading
        running: visible
    }

    Label {
        objectName: "testNotFound"
        anchors.centerIn: parent
        visible: root.screen.area === SingleTestScreenState.NotFound
        text: qsTr("Test not found")
        color: Theme.colors.textSecondary
        font.pixelSize: 16
    }

    Loader {
        anchors.fill: parent
        active: root.screen.area === SingleTestScreenState.Loaded

        sourceComponent: PullToRefresh {
            objectName: "testContent"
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
                    onEditRequested: root.screen._openMappingForm()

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

                        delegate: Loader {
                            id: tab

                            required property testTab modelData

                            objectName: "testTab:" + modelData.label
                            sourceComponent: {
                                switch (modelData.view) {
                                case "mapping":
                                    return mappingComponent;
                                case "overview":
                                    return overviewComponent;
                                case "analytics":
                                    return analyticsComponent;
                                case "faq":
                                    return faqComponent;
                                case "parameters":
                                    return parametersComponent;
                                default:
                                    return textComponent;
                                }
                            }

                            Component {
                                id: textComponent

                                TestTextTab {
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
                        highlightResizeDuration: 0
                        highlightFollowsCurrentItem: true
                        highlightRangeMode: ListView.ApplyRange
                        preferredHighlightBegin: 48
                        preferredHighlightEnd: width - 48

                        highlight: Item {
                            z: 2

                            Rectangle {
                                y: parent.height - height
                                width: parent.width
                                height: 2
                                color: Theme.colors.accent
                            }
                        }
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

                        delegate: TabButton {
                            required property testTab modelData

                            objectName: "testTabButton:" + modelData.label
                            width: implicitWidth
                            text: modelData.label
                            font.capitalization: Font.MixedCase
                        }
                    }
                }
            }
        }
    }

    Component {
        id: mappingComponent

        MappingTabWidget {
            objectName: "mappingTab"
            model: root.screen.mappingTab
            tones: root.screen.tones
            onToggleRequested: root.screen._toggleMapping()
            onEditRequested: root.screen._openMappingForm()
        }
    }
    Component {
        id: overviewComponent

        OverviewTabWidget {
            objectName: "overviewTab"
            model: root.screen.overviewTab
            tones: root.screen.tones
        }
    }
    Component {
        id: analyticsComponent

        AnalyticsTabWidget {
            objectName: "analyticsTab"
            model: root.screen.analyticsTab
            loading: root.screen.analyticsLoading
            tones: root.screen.tones
        }
    }
    Component {
        id: faqComponent

        FaqTabWidget {
            objectName: "faqTab"
            rows: root.screen.faqs
        }
    }
    Component {
        id: parametersComponent

        ParametersTabWidget {
            objectName: "parametersTab"
            rows: root.screen.parameters
            tones: root.screen.tones
        }
    }
}
