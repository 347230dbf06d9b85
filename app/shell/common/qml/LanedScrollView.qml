import QtQuick
import QtQuick.Controls

// A scroll view whose vertical bar gets a lane of its own beside the content, so the bar never
// covers what the content draws at its right edge.
ScrollView {
    rightPadding: ScrollBar.vertical.size < 1 ? ScrollBar.vertical.width + 4 : 0
    contentWidth: availableWidth
    clip: true
}
