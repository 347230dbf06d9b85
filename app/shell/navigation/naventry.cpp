/*
 * Turns a destination, or the bar's "More", into the value a view draws. Both factories fill in
 * the icon and the active flag first and then pass the entry through one colouring step, which
 * reads that flag. Colours are stored in the entry itself, so a theme change calls for new
 * entries.
 */
#include "shell/navigation/naventry.h"

#include "shell/icons/iconhelper.h"
#include "shell/navigation/navdestination.h"
#include "shell/theme/semanticcolors.h"

namespace halvo {

namespace {

NavEntry tinted(NavEntry entry, NavPlacement placement, const SemanticColors &colors)
{
    entry.tint = entry.active ? colors.primary : colors.textSecondary;
    const double highlight = placement == NavPlacement::Rail ? 0.12 : 0.15;
    entry.highlight = entry.active ? withOpacity(colors.primary, highlight) : QColor(Qt::transparent);
    // An inactive rail entry goes from transparent to 6 % primary under the pointer; an active one
    // stays at 12 %. Bar entries look the same hovered or not.
    entry.hoverHighlight = placement == NavPlacement::Rail && !entry.active
        ? withOpacity(colors.primary, 0.06)
        : entry.highlight;
    return entry;
}

} // namespace

NavEntry NavEntry::of(
    const NavDestination &destination, bool active, NavPlacement placement, const SemanticColors &colors)
{
    NavEntry entry;
    entry.label = destination.label();
    entry.route = destination.route();
    entry.icon = active ? destination.selectedIcon() : destination.icon();
    entry.active = active;
    return tinted(std::move(entry), placement, colors);
}

NavEntry NavEntry::more(bool active, const SemanticColors &colors)
{
    NavEntry entry;
    entry.icon = AppIconData(IconHelper::getLucideIcon(QStringLiteral("more-horizontal")));
    entry.active = active;
    return tinted(std::move(entry), NavPlacement::Bar, colors);
}

} // namespace halvo
