import QtQuick
import QtQuick.Controls
import Halvo

// The base of every page a route shows. The route stack creates the page with these two and with
// the route's parameters, which the page declares itself (`required property string labId`).
Page {
    id: page

    // The navigation shell's scope, or null for a page outside the shell.
    required property ShellNavigationScope shellScope
    // The media size of the page's area: the shell's page area, or the window outside the shell.
    required property ResponsiveContext media

    // The bar comes before the content in the keyboard's order, as it is read (Tab follows the
    // order of the page's children; the bar is still drawn above the content).
    function barFirst() {
        KeyboardOrder.putBefore(page.header, page.contentItem);
    }

    onHeaderChanged: page.barFirst()
    Component.onCompleted: page.barFirst()
}
