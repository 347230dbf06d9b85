/*
 * Turns dashboard records, theme colours and layout flags into plain values that views can draw
 * without further logic. Each factory resolves a base colour first and then derives its
 * translucent fills and borders from it. The grid and the actions bar build their children one by
 * one in input order and wrap them as variant lists for QML, while the grid also works out its own
 * columns, rows and height.
 */
#include "dashboards/dashboardtiles.h"

#include "shell/common/variantlist.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themedata.h"

#include <algorithm>

namespace halvo {

namespace {

QColor colorOf(const std::optional<QString> &token, const ThemeData &theme)
{
    // A missing token is passed on as an empty string, so the fallback colour is left to
    // parseColor.
    return ColorHelper::parseColor(token.value_or(QString()), theme);
}

} // namespace

StatTile StatTile::of(const StatItemData &item, const ReportTokens &tokens, const ThemeData &theme)
{
    StatTile tile;
    tile.id = item.id;
    tile.title = item.title;
    tile.countText = QString::number(item.count);
    tile.subtitle = item.subtitle.value_or(QString());
    // Tests the text, not the optional: a subtitle that is present but empty counts as none. The
    // section header below goes by presence instead.
    tile.hasSubtitle = !tile.subtitle.isEmpty();
    tile.color = colorOf(item.colorToken, theme);
    // Both tints come from tile.color, so the colour has to be set before them.
    tile.iconFill = withOpacity(tile.color, tokens.light ? 0.10 : 0.15);
    tile.iconBorder = withOpacity(tile.color, 0.20);
    // The fallback icon stands in only for an absent name; an empty name that is present is looked
    // up as it is.
    tile.icon = AppIconData(IconHelper::getLucideIcon(
        item.iconName ? item.iconName : std::optional<QString>(QStringLiteral("layout-dashboard"))));
    tile.link = item.link.value_or(QString());
    tile.tappable = !tile.link.isEmpty();
    return tile;
}

// Every branch gives at least 1, even for no tiles, because of() divides by the result. On desktop
// 1 tile gives 2 columns, 3 give 3 and 7 give 4.
int StatGridData::_crossAxisCount(qsizetype n, bool isDesktop, bool isTablet)
{
    if (isDesktop)
        return n >= 2 ? int(std::min<qsizetype>(n, 4)) : 2;
    if (isTablet)
        return int(std::clamp<qsizetype>(n, 1, 3));
    return 2;
}

int StatGridData::crossAxisCount(qsizetype n, bool isDesktop, bool isTablet)
{
    return _crossAxisCount(std::move(n), isDesktop, isTablet);
}

StatGridData StatGridData::of(const QList<StatItemData> &items, bool isDesktop, bool isTablet,
    const ReportTokens &tokens, const ThemeData &theme)
{
    StatGridData grid;
    QList<StatTile> tiles;
    for (const StatItemData &item : items)
        tiles.append(StatTile::of(item, tokens, theme));
    grid.tiles = variantList(tiles);
    grid.columns = _crossAxisCount(items.size(), isDesktop, isTablet);
    // Division rounded up: 5 tiles in 4 columns give (5 + 3) / 4 = 2 rows, and no tiles give 0.
    grid.rows = int((items.size() + grid.columns - 1) / grid.columns);
    // Gaps lie only between rows, so 2 rows take 2 * 136 + 10 = 282. Without the test, 0 rows
    // would give -10.
    grid.height = grid.rows > 0 ? grid.rows * grid.tileHeight + (grid.rows - 1) * grid.spacing : 0;
    return grid;
}

SectionHeaderData SectionHeaderData::of(const QString &title, const std::optional<QString> &subtitle,
    const QString &actionLabel, const QString &actionRoute, const ThemeData &theme)
{
    SectionHeaderData header;
    header.title = title;
    header.subtitle = subtitle.value_or(QString());
    header.hasSubtitle = subtitle.has_value();
    header.actionLabel = actionLabel;
    header.actionRoute = actionRoute;
    // A non-empty route stands in for the callback that actionShown asks about.
    header.showsAction = actionShown(actionLabel, !actionRoute.isEmpty());
    // The theme has no surface-container roles: the badge takes its surface colour.
    header.badgeFill = theme.colorScheme.surface;
    header.actionColor = theme.colorScheme.primary;
    return header;
}

MiniIconBoxLook MiniIconBoxLook::of(const AppIconData &icon, const QColor &color, bool isLight, int size)
{
    MiniIconBoxLook look;
    look.icon = icon;
    look.color = color;
    look.fill = withOpacity(color, isLight ? 0.12 : 0.20);
    look.border = withOpacity(color, isLight ? 0.20 : 0.30);
    look.size = size;
    return look;
}

QuickActionChipData QuickActionChipData::of(const QuickAction &action, bool isLight, const ThemeData &theme)
{
    QuickActionChipData chip;
    chip.id = action->id;
    chip.label = action->label;
    chip.color = colorOf(action->colorToken, theme);
    chip.fill = withOpacity(chip.color, isLight ? 0.09 : 0.18);
    chip.border = withOpacity(chip.color, isLight ? 0.25 : 0.35);
    chip.icon = AppIconData(IconHelper::getLucideIcon(
        action->iconName ? action->iconName : std::optional<QString>(QString::fromLatin1(defaultIconName))));
    chip.route = action->route;
    return chip;
}

QuickActionsBarData QuickActionsBarData::of(const List<QuickAction> &actions, bool isLight, bool isMobile,
    const BoxDecoration &decoration, const ThemeData &theme)
{
    QuickActionsBarData bar;
    QList<QuickActionChipData> chips;
    for (const QuickAction &action : actions)
        chips.append(QuickActionChipData::of(action, isLight, theme));
    bar.chips = variantList(chips);
    bar.isMobile = isMobile;
    bar.showsLabel = !isMobile;
    bar.labelIcon = MiniIconBoxLook::of(AppIconData(IconHelper::getLucideIcon(QStringLiteral("star"))),
        ColorHelper::getSafeSemanticColors(theme).accent, isLight, 14);
    bar.decoration = decoration;
    // The non-mobile numbers here and below equal the struct's defaults.
    bar.horizontalPadding = isMobile ? 10 : 12;
    bar.verticalPadding = isMobile ? 8 : 10;
    bar.chipHorizontalPadding = isMobile ? 8 : 10;
    bar.chipVerticalPadding = isMobile ? 4 : 5;
    bar.chipIconSize = isMobile ? 11 : 12;
    bar.chipTextSize = isMobile ? 10 : 11;
    return bar;
}

} // namespace halvo
