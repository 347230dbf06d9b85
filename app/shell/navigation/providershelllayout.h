#pragma once

#include "shell/navigation/navdestination.h"

#include <QList>

namespace halvo {

// How the navigation shell lays itself out for a window width.
namespace ProviderShellLayout {

inline constexpr double kExpandedRailWidth = 240;
inline constexpr double kCollapsedRailWidth = 80;
inline constexpr int kBarSlots = 4; // more items than this: three, then "More"

// The side rail from 600 wide; the bottom bar below.
bool usesRail(double width);
// The rail starts expanded on windows of class desktop or wide (900 or more).
bool initiallyExpanded(double width);
double railWidth(bool expanded);
// The width left to the page: the window's minus the rail's, or the whole window's with the bar.
double pageWidth(double width, bool expanded);

struct BottomBar {
    QList<NavDestination> entries; // shown in the bar, before "More"
    QList<NavDestination> overflow; // rows of the "More" sheet; empty when there is no "More"
    bool moreActive = false; // the active route belongs to an overflow item
};
BottomBar bottomBar(const QList<NavDestination> &items, const QString &activeRoute);

} // namespace ProviderShellLayout

} // namespace halvo
