import QtQuick.Controls
import Halvo

// The base of every page a route shows. The route stack creates the page with these two and with
// the route's parameters, which the page declares itself (`required property string labId`).
Page {
    // The navigation shell's scope, or null for a page outside the shell.
    required property ShellNavigationScope shellScope
    // The media size of the page's area: the shell's page area, or the window outside the shell.
    required property ResponsiveContext media
}
