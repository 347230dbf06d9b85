#include "dashboards/providerdashboardlayout.h"

namespace halvo {

ProviderDashboardLayout ProviderDashboardLayout::forWindow(double windowWidth)
{
    ProviderDashboardLayout l;
    l.wide = windowWidth > 720;
    l.desktop = windowWidth > 900;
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
