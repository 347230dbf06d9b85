#pragma once

// The provider dashboard's layout by the width of its page's media: the wide layout above 720,
// the larger header above 900.

namespace halvo {

struct ProviderDashboardLayout {
    bool wide = false; // above 720
    bool desktop = false; // above 900
    int kpiColumns = 2;
    int sideMargin = 14;
    int headerExpandedHeight = 148;
    int avatarSize = 64;
    int greetingSize = 14;
    int nameSize = 16;
    int headerPadding = 16;

    static ProviderDashboardLayout forWidth(double width);
};

} // namespace halvo
