import QtQuick
import QtQuick.Controls
import Halvo

// The page of one test in a lab's catalogue: without "FACILITY:VIEW" the access-denied page;
// a progress indicator while the test loads, "Test not found" when none came, else the header and
// the tabs, refreshed from the bar or by pulling the page down.
ShellPage {
    id: page

    required property string labId
    required property string testId

    objectName: "SingleTestScreen"
    title: qsTr("Test")
    background: Rectangle {
        color: Theme.colors.background
    }
    header: CustomAppBar {
        visible: guard.granted
        media: page.media
        shellScope: page.shellScope
        drawer: screenState.desktop ? null : drawer
        title: ""
        actions: [
            AppIconButton {
                objectName: "testRefresh"
                focusPolicy: Qt.TabFocus
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                onClicked: screenState.reload()

                contentItem: AppIcon {
                    iconData: Icons.lucide("refresh-cw")
                    color: Theme.colors.textPrimary
                    size: 20
                }
            }
        ]
    }

    SingleTestScreenState {
        id: screenState

        objectName: "singleTestState"
        view: page
        labId: page.labId
        testId: page.testId
        media: page.media
        Component.onCompleted: load()
    }

    CustomDrawer {
        id: drawer

        available: !screenState.desktop
    }

    CapabilityGuard {
        id: guard

        anchors.fill: parent
        media: page.media
        shellScope: page.shellScope
        capability: screenState.capability
        message: screenState.deniedMessage
        // qmllint disable unqualified
        content: Component {
            SingleTestBody {
                screen: screenState
            }
        }
        // qmllint enable unqualified
    }
}
