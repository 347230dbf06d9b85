/*
 * Starts from the narrow defaults and overrides them in two steps that add up: 800 changes only
 * columns and margin, 1000 the header too.
 */
#include "dashboards/providerdashboardlayout.h"

namespace halvo {

ProviderDashboardLayout ProviderDashboardLayout::forWidth(double width)
{
    ProviderDashboardLayout l;
    l.wide = width > 720;
    l.desktop = width > 900;
    if (l.wide) {
        l.kpiColumns = 4;
        l.sideMargin = 28;
    }
    if (l.desktop) {
        l.headerExpandedHeight = 172;
        l.avatarSize = 80;
        l.greetingSize = 20;
        l.nameSize = 24;
        l.headerPadding = 24;
    }
    return l;
}

} // namespace halvo
