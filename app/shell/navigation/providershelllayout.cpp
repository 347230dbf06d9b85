/*
 * Works out the shell's geometry and how the bottom bar is split, from the arguments alone.
 * Nothing is remembered between calls, so the caller keeps the width and the expanded flag and
 * passes them each time.
 */
#include "shell/navigation/providershelllayout.h"

#include "shell/routing/screensize.h"

#include <algorithm>

namespace halvo::ProviderShellLayout {

bool usesRail(double width)
{
    return screenSizeOf(width) != ScreenSize::Mobile;
}

bool initiallyExpanded(double width)
{
    const ScreenSize size = screenSizeOf(width);
    return size == ScreenSize::Desktop || size == ScreenSize::Wide;
}

double railWidth(bool expanded)
{
    return expanded ? kExpandedRailWidth : kCollapsedRailWidth;
}

double pageWidth(double width, bool expanded)
{
    if (!usesRail(width))
        return width;
    // A window 1000 wide leaves 760 beside the expanded rail and 920 beside the collapsed one.
    return std::max(0.0, width - railWidth(expanded));
}

BottomBar bottomBar(const QList<NavDestination> &items, const QString &activeRoute)
{
    BottomBar bar;
    if (items.size() <= kBarSlots) {
        bar.entries = items;
        return bar;
    }
    // Six items give three in the bar and three in the sheet. Four still fit without "More".
    bar.entries = items.first(kBarSlots - 1);
    bar.overflow = items.sliced(kBarSlots - 1);
    bar.moreActive = !activeRoute.isEmpty()
        && std::any_of(bar.overflow.cbegin(), bar.overflow.cend(), [&](const NavDestination &item) {
               return item.route() == activeRoute;
           });
    return bar;
}

} // namespace halvo::ProviderShellLayout
