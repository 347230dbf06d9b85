import QtQuick
import QtQuick.Controls

// A scroll view whose vertical bar gets a lane of its own beside the content, so the bar never
// covers what the content draws at its right edge. With `barShown` the bar stays shown while there
// is more than the view holds: a form cut at the view's edge shows that it goes on.
ScrollView {
    property bool barShown: false

    rightPadding: ScrollBar.vertical.size < 1 ? ScrollBar.vertical.width + 4 : 0
    ScrollBar.vertical.policy: barShown && ScrollBar.vertical.size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    contentWidth: availableWidth
    clip: true
}
